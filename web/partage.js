// The game page's shared levels: the link in the address's fragment played, then played again or opened in
// the workshop. The game's own code reads the link: this page only hands it over and shows the answer.
(function () {
  'use strict';
  let lien = '';    // the link being played, '' when the page plays the shipped levels
  let suivi = 0;    // the timer that watches for the win
  let preuve = null;  // what the page's own proof of the link found: { gagne, raison, statistiques }
  let travail = null; // the proof's worker while it runs
  // The number the game plays a shared level as (see partage_web.cpp), and so the proof.
  const NIVEAU_DU_PARTAGE = 2;
  // sessionStorage: a plan the workshop proved, to play for the player to watch (see atelier_page.js).
  const CLE_PLAN = 'virelune-plan-a-regarder';
  // Simulated milliseconds granted a display frame while a plan plays: one pass of the game each 10 ms.
  const TEMPS_PAR_IMAGE = 20;
  // The browser's key codes of a plan's keys, which the game's SDL reads.
  const CODES = { up: 38, down: 40, left: 37, right: 39, space: 32, return: 13, escape: 27, rshift: 16 };

  function Bandeau() {
    let bandeau = document.getElementById('partage');
    if (!bandeau) {
      bandeau = document.createElement('div');
      bandeau.id = 'partage';
      bandeau.setAttribute('role', 'status');
      bandeau.style.cssText = 'position:absolute;left:0;right:0;top:0;display:none;flex-wrap:wrap;gap:0.6em;' +
        'align-items:center;justify-content:center;padding:0.6em;background:rgba(11,13,26,0.88);color:#d8dcf0;' +
        'font-family:sans-serif;text-align:center';
      document.getElementById('cadre').appendChild(bandeau);
    }
    return bandeau;
  }

  function Montrer(texte, boutons) {
    const bandeau = Bandeau();
    bandeau.replaceChildren();
    const message = document.createElement('span');
    message.id = 'partage-message';
    message.textContent = texte;
    bandeau.appendChild(message);
    for (const [id, libelle, action] of boutons) {
      const bouton = document.createElement('button');
      bouton.id = id;
      bouton.type = 'button';
      bouton.textContent = libelle;
      bouton.addEventListener('click', action);
      bandeau.appendChild(bouton);
    }
    bandeau.style.display = 'flex';
  }

  function Cacher() {
    Bandeau().style.display = 'none';
    document.getElementById('canvas').focus();
  }

  function Etat() { return JSON.parse(UTF8ToString(Module._virelune_etat())); }

  // Each win of the level offers the two ways on; return or escape, which play the level again in the game,
  // put the offer away until the next win.
  function GuetterLaVictoire() {
    clearInterval(suivi);
    let offert = false;
    suivi = setInterval(function () {
      if (!lien) return;
      const gagne = Etat().gagne;
      if (gagne === offert) return;
      offert = gagne;
      if (!gagne) return Cacher();
      const prouve = preuve && preuve.gagne
        ? ` Au plus vite, selon la preuve de la page : ${(preuve.statistiques.tempsMs / 1000).toFixed(2).replace('.', ',')} s.`
        : '';
      Montrer('Niveau partagé gagné !' + prouve, [
        ['partage-rejouer', 'Rejouer', function () { Jouer(lien); }],
        ['partage-atelier', "Ouvrir dans l'atelier", function () { location.href = 'atelier.html#' + lien; }],
      ]);
    }, 200);
  }

  function Jouer(fragment) {
    // A hostile address may be any length: past the longest link the game reads, the rest is never copied.
    const coupe = fragment.slice(0, Module._virelune_longueur_max_lien() + 1);
    const erreur = Module.ccall('virelune_jouer_lien', 'string', ['string'], [coupe]);
    if (erreur) {
      // The level in play, shipped or shared, goes on as it was.
      window.vireluneLienRefuse = erreur;
      Montrer('Lien de niveau illisible : ' + erreur + '. Le jeu reprend ses niveaux.',
              [['partage-fermer', 'Fermer', Cacher]]);
      return;
    }
    const nouveau = coupe !== lien;
    lien = coupe;
    window.vireluneLienJoue = coupe;
    Cacher();
    GuetterLaVictoire();
    if (nouveau) Prouver(coupe);
    if (nouveau) RegarderLePlan(coupe);
  }

  function Appuyer(touche, type) {
    const code = CODES[touche] || touche.toUpperCase().charCodeAt(0);
    const evenement = new KeyboardEvent(type, { bubbles: true, cancelable: true });
    Object.defineProperty(evenement, 'keyCode', { get: () => code });
    Object.defineProperty(evenement, 'which', { get: () => code });
    document.dispatchEvent(evenement);
  }

  // The workshop's proven plan for this link, played on the page's granted clock: each key at its
  // millisecond from the level's set-up, as the replay tool plays it; then the game goes on at that pace.
  function RegarderLePlan(fragment) {
    let plan = null;
    try { plan = JSON.parse(sessionStorage.getItem(CLE_PLAN) || 'null'); } catch (e) { plan = null; }
    sessionStorage.removeItem(CLE_PLAN);
    if (!plan || plan.lien !== fragment || !Module.vireluneHorlogeSimulee) return;
    const evenements = plan.script.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'))
      .map((l) => { const [ms, type, touche] = l.split(/\s+/); return { ms: Number(ms), type, touche }; });
    const debut = Etat().prochaine;
    let i = 0;
    window.vireluneRegarde = true;
    (function Image() {
      const etat = Etat();
      if (etat.credit === 0) {
        for (; i < evenements.length && debut + evenements[i].ms <= etat.prochaine; ++i) {
          const e = evenements[i];
          if (e.type === 'down' || e.type === 'press') Appuyer(e.touche, 'keydown');
          if (e.type === 'up' || e.type === 'press') Appuyer(e.touche, 'keyup');
        }
        const suivant = i < evenements.length ? debut + evenements[i].ms : Infinity;
        Module._virelune_avancer(Math.min(TEMPS_PAR_IMAGE, suivant - etat.prochaine));
      }
      requestAnimationFrame(Image);
    })();
  }

  // The link says nothing of its level: the page proves it itself, off its thread, while the player plays.
  function Prouver(fragment) {
    if (travail) travail.terminate();
    preuve = null;
    window.vireluneLienPreuve = undefined;
    travail = new Worker('atelier_preuve_travail.js');
    travail.onmessage = (e) => {
      if (e.data.pret) return travail.postMessage({ lien: fragment, niveau: NIVEAU_DU_PARTAGE });
      travail.terminate();
      travail = null;
      if (fragment !== lien) return;
      preuve = e.data.resultat;
      window.vireluneLienPreuve = preuve;
      if (!preuve.gagne) {
        Montrer(`Ce niveau partagé ne peut pas être gagné : ${preuve.raison}.`, [['partage-fermer', 'Fermer', Cacher]]);
      }
    };
  }

  function JouerLAdresse() {
    const fragment = location.hash.slice(1);
    if (fragment) Jouer(fragment);
  }

  // The engine exists once the game's main has run and its set-up, done in steps over the first frames, is
  // over: the state then names the level.
  function QuandLeJeuTourne() {
    if (typeof Module !== 'undefined' && Module.calledRun && Etat().niveau !== undefined) {
      JouerLAdresse();
      window.addEventListener('hashchange', JouerLAdresse);
      return;
    }
    setTimeout(QuandLeJeuTourne, 50);
  }
  QuandLeJeuTourne();
})();
