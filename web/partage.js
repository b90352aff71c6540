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

  // Once the level is won, the two ways on.
  function GuetterLaVictoire() {
    clearInterval(suivi);
    suivi = setInterval(function () {
      if (!lien || !Etat().gagne) return;
      clearInterval(suivi);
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

  // The engine exists once the game's main has run.
  function QuandLeJeuTourne() {
    if (typeof Module !== 'undefined' && Module.calledRun) {
      JouerLAdresse();
      window.addEventListener('hashchange', JouerLAdresse);
      return;
    }
    setTimeout(QuandLeJeuTourne, 50);
  }
  QuandLeJeuTourne();
})();
