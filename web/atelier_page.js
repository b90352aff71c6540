// The workshop's page: the tools, the edits and their history, the camera by mouse and touch, the files, the
// link and what the browser keeps. The game's own code (atelier.wasm) reads, checks and draws the level.
(function () {
  'use strict';
  const CLE_NIVEAU = 'virelune-atelier-niveau';  // localStorage: the level file's characters
  const CLE_VUE = 'virelune-atelier-vue';        // localStorage: the camera, as JSON
  // sessionStorage: the proven plan the game page plays for the player to watch, { lien, script }.
  const CLE_PLAN = 'virelune-plan-a-regarder';
  // The game page on the clock the page grants, two passes a display frame: the plan plays at its own pace.
  const JEU_QUI_REGARDE = 'index.html?horloge=simulee&passes=2#';
  // Files larger than this are refused before being read: the largest level the game reads, comments
  // included, is a few kilobytes.
  const IMPORT_MAX_OCTETS = 1 << 20;
  // Pixels a pointer moves before a press counts as turning the view rather than a click on a face.
  const SEUIL_GLISSER = 6;
  const TYPES = { boite: 1, depart: 2, sortie: 5, cle: 6, diamant: 7, piege: 9 };
  const PESENTEUR = 3, DIRECTION = 4;
  const AXES = [[1, 0, 0], [0, 1, 0], [-1, 0, 0], [0, -1, 0], [0, 0, 1], [0, 0, -1]];
  // The number the game page plays a shared level as, and so the number the proof plays it as.
  const NIVEAU_DE_LA_PREUVE = 2;
  const TANGAGE_MIN = 0.05, TANGAGE_MAX = 1.5, DISTANCE_MIN = 5, DISTANCE_MAX = 200;

  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  let lignes = [];      // the level as the game keeps it: [type, x, y, z, gx, gy, gz]
  const passe = [];     // texts before each edit, for undo
  const avenir = [];    // texts undone, for redo
  let vue = { lacet: -1.0, tangage: 0.6, distance: 30, cible: [0, 0, 0] };

  function Dire(texte) {
    message.textContent = texte;
    window.atelierMessage = texte;
  }

  function Appeler(nom, types, valeurs) {
    return JSON.parse(Module.ccall(nom, 'string', types, valeurs));
  }

  function Texte(liste) { return liste.map((l) => l.join(' ') + '\n').join(''); }

  function MontrerVerifications(reponse) {
    const liste = document.getElementById('verifications');
    liste.replaceChildren();
    const points = reponse.remarques.map((r) => (r.ligne > 0 ? `ligne ${r.ligne} : ` : '') + r.texte);
    if (reponse.obstacle) points.push('Impossible à gagner : ' + reponse.obstacle);
    if (points.length === 0) points.push('Rien à signaler : le départ est jouable, les clés et les sorties sont là.');
    for (const point of points) {
      const li = document.createElement('li');
      li.textContent = point;
      liste.appendChild(li);
    }
    const compte = (t) => lignes.filter((l) => l[0] === t).length;
    document.getElementById('compte').textContent =
      `${compte(1)} boîtes, ${compte(6)} clés, ${compte(5)} sorties, ${compte(9)} pièges, ${compte(7)} diamants`;
    window.atelierVerifications = points;
  }

  // Hands the text to the game's reader; false, with its message, when it refuses a line.
  function Charger(texte) {
    const reponse = Appeler('atelier_charger', ['string'], [texte]);
    if (reponse.refus) {
      Dire('Refusé : ' + reponse.refus + '. Le niveau en cours est gardé.');
      return false;
    }
    lignes = reponse.lignes;
    MontrerVerifications(reponse);
    localStorage.setItem(CLE_NIVEAU, Texte(lignes));
    document.getElementById('lien').value = '';
    if (!travail) MontrerPreuve('');
    planProuve = null;
    document.getElementById('regarder').disabled = true;
    window.atelierTexte = Texte(lignes);
    return true;
  }

  function Modifier(nouvelles) {
    const avant = Texte(lignes);
    if (!Charger(Texte(nouvelles))) return false;
    passe.push(avant);
    avenir.length = 0;
    Dire('');
    return true;
  }

  // A new starting point: the history starts again, the view looks at its boxes.
  function Ouvrir(texte, origine) {
    if (!Charger(texte)) return false;
    passe.length = 0;
    avenir.length = 0;
    Recentrer();
    Dire(origine ? `${origine} ouvert.` : '');
    return true;
  }

  function Annuler() {
    if (!passe.length) return;
    const actuel = Texte(lignes);
    if (Charger(passe[passe.length - 1])) {
      passe.pop();
      avenir.push(actuel);
    }
  }

  function Retablir() {
    if (!avenir.length) return;
    const actuel = Texte(lignes);
    if (Charger(avenir[avenir.length - 1])) {
      avenir.pop();
      passe.push(actuel);
    }
  }

  // ---- The proof, in a worker: the page stays free while the solver and the engine run ----

  let travail = null;   // the worker of the proof under way
  let planProuve = null; // { lien, script } of the last proof that won, for the level as it stands
  let minuterie = 0;

  function MontrerPreuve(texte) { document.getElementById('preuve').textContent = texte; }

  function FinirPreuve() {
    clearInterval(minuterie);
    if (travail) travail.terminate();
    travail = null;
    document.getElementById('annuler-preuve').disabled = true;
    document.getElementById('prouver').disabled = false;
  }

  function Secondes(ms) { return (ms / 1000).toFixed(2).replace('.', ',') + ' s'; }

  function MontrerResultat(resultat, duree) {
    window.atelierPreuve = { ...resultat, dureeMs: duree };
    if (!resultat.gagne) return MontrerPreuve(`Impossible à gagner : ${resultat.raison}.`);
    const lien = Lien();
    if (lien) {
      planProuve = { lien, script: resultat.script };
      document.getElementById('regarder').disabled = false;
    }
    const s = resultat.statistiques;
    const c = s.coups;
    MontrerPreuve(`Gagnable : la sortie en ${Secondes(s.tempsMs)}, il reste ${Secondes(s.resteMs)} au compte à ` +
      `rebours. Le plan : ${c.roule} pas, ${c.montee} montées, ${c.bord} arêtes, ${c.saut} sauts, ` +
      `${c.sautLong} sauts de trou, ${c.tour} quarts de tour, ${c.chute} chutes ; ${s.etats} états, ` +
      `${s.impasses} impasses (prouvé en ${Secondes(duree)}).`);
  }

  function Prouver() {
    if (travail) return;
    const texte = Texte(lignes);
    const debut = performance.now();
    let debutCalcul = 0;
    window.atelierPreuve = undefined;
    travail = new Worker('atelier_preuve_travail.js');
    document.getElementById('annuler-preuve').disabled = false;
    document.getElementById('prouver').disabled = true;
    const avancement = () => MontrerPreuve(debutCalcul
      ? `Preuve en cours : recherche du plan le plus rapide et jeu du plan par le moteur, ${Secondes(performance.now() - debutCalcul)}…`
      : 'Preuve en cours : chargement du solveur…');
    avancement();
    minuterie = setInterval(avancement, 250);
    travail.onmessage = (e) => {
      if (e.data.pret) {
        debutCalcul = performance.now();
        travail.postMessage({ texte, niveau: NIVEAU_DE_LA_PREUVE });
        return;
      }
      FinirPreuve();
      MontrerResultat(e.data.resultat, performance.now() - debutCalcul);
    };
    travail.onerror = (e) => {
      FinirPreuve();
      MontrerPreuve(`La preuve s'est arrêtée : ${e.message}.`);
      window.atelierPreuve = { gagne: false, raison: e.message };
    };
    window.atelierDebutPreuve = debut;
  }

  // The proven plan played in the game page, its keys pressed for the player to watch.
  function Regarder() {
    if (!planProuve) return;
    sessionStorage.setItem(CLE_PLAN, JSON.stringify(planProuve));
    location.href = JEU_QUI_REGARDE + planProuve.lien;
  }

  function ArreterPreuve() {
    if (!travail) return;
    FinirPreuve();
    MontrerPreuve('Preuve arrêtée.');
    window.atelierPreuve = { arretee: true };
  }

  // ---- The camera ----

  function AppliquerVue() {
    Module.ccall('atelier_camera', null, ['number', 'number', 'number', 'number', 'number', 'number'],
                 [vue.lacet, vue.tangage, vue.distance, vue.cible[0], vue.cible[1], vue.cible[2]]);
    localStorage.setItem(CLE_VUE, JSON.stringify(vue));
  }

  function Tourner(dLacet, dTangage) {
    vue.lacet += dLacet;
    vue.tangage = Math.min(TANGAGE_MAX, Math.max(TANGAGE_MIN, vue.tangage + dTangage));
    AppliquerVue();
  }

  function Zoomer(facteur) {
    vue.distance = Math.min(DISTANCE_MAX, Math.max(DISTANCE_MIN, vue.distance * facteur));
    AppliquerVue();
  }

  function Recentrer() {
    const boites = lignes.filter((l) => l[0] === 1);
    if (boites.length) {
      for (let i = 0; i < 3; ++i) {
        const v = boites.map((b) => b[i + 1]);
        vue.cible[i] = (Math.min(...v) + Math.max(...v)) / 2;
      }
      const etendue = Math.max(...[0, 1, 2].map((i) => Math.max(...boites.map((b) => b[i + 1])) -
                                                      Math.min(...boites.map((b) => b[i + 1]))));
      vue.distance = Math.min(DISTANCE_MAX, Math.max(15, 2.6 * etendue + 8));
    } else {
      vue.cible = [0, 0, 0];
      vue.distance = 30;
    }
    AppliquerVue();
  }

  // ---- Editing on a face ----

  function Outil() { return document.querySelector('input[name=outil]:checked').value; }

  function Meme(a, b) { return a[0] === b[0] && a[1] === b[1] && a[2] === b[2]; }

  function Cellule(l) { return [l[1], l[2], l[3]]; }

  function Perpendiculaire(g, apres) {
    const choix = AXES.filter((a) => a[0] * g[0] + a[1] * g[1] + a[2] * g[2] === 0);
    const i = apres ? choix.findIndex((a) => Meme(a, apres)) : -1;
    return choix[(i + 1) % choix.length];
  }

  function Poser(visee) {
    const outil = Outil();
    const n = visee.normale;
    const devant = [visee.case[0] + n[0], visee.case[1] + n[1], visee.case[2] + n[2]];
    const g = [-n[0], -n[1], -n[2]];
    if (outil === 'gomme') {
      if (visee.sol) return Dire('Rien à retirer ici.');
      const surLaFace = lignes.filter((l) => l[0] !== 1 && l[0] !== PESENTEUR && l[0] !== DIRECTION &&
                                             Meme(Cellule(l), devant));
      if (surLaFace.some((l) => l[0] === 2)) {
        return Modifier(lignes.filter((l) => l[0] !== 2 && l[0] !== PESENTEUR && l[0] !== DIRECTION));
      }
      if (surLaFace.length) return Modifier(lignes.filter((l) => !surLaFace.includes(l)));
      return Modifier(lignes.filter((l) => !(l[0] === 1 && Meme(Cellule(l), visee.case))));
    }
    if (outil === 'boite') return Modifier(lignes.concat([[1, ...devant, 0, 0, 0]]));
    if (visee.sol) return Dire("Posez d'abord une boîte : un objet et le départ se posent sur la face d'une boîte.");
    if (outil === 'depart') {
      const sans = lignes.filter((l) => l[0] !== 2 && l[0] !== PESENTEUR && l[0] !== DIRECTION);
      return Modifier(sans.concat([[2, ...devant, 0, 0, 0], [PESENTEUR, ...g, 0, 0, 0],
                                   [DIRECTION, ...Perpendiculaire(g), 0, 0, 0]]));
    }
    return Modifier(lignes.concat([[TYPES[outil], ...devant, ...g]]));
  }

  function TournerDepart() {
    const g = lignes.find((l) => l[0] === PESENTEUR);
    const d = lignes.find((l) => l[0] === DIRECTION);
    if (!g || !d) return Dire("Posez d'abord le départ.");
    const nouvelle = Perpendiculaire(Cellule(g), Cellule(d));
    Modifier(lignes.map((l) => (l[0] === DIRECTION ? [DIRECTION, ...nouvelle, 0, 0, 0] : l)));
  }

  function Viser(x, y) {
    const r = canvas.getBoundingClientRect();
    return Appeler('atelier_viser', ['number', 'number'], [(x - r.left) / r.width, (y - r.top) / r.height]);
  }

  // ---- Pointers: a press without moving edits, a drag turns, two fingers zoom ----

  const pointeurs = new Map();
  let glisse = false;
  let ecartDepart = 0;

  function Ecart() {
    const [a, b] = [...pointeurs.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  }

  canvas.addEventListener('pointerdown', (e) => {
    canvas.setPointerCapture(e.pointerId);
    pointeurs.set(e.pointerId, { x: e.clientX, y: e.clientY, x0: e.clientX, y0: e.clientY });
    if (pointeurs.size === 1) glisse = false;
    if (pointeurs.size === 2) {
      glisse = true;
      ecartDepart = Ecart();
    }
  });
  canvas.addEventListener('pointermove', (e) => {
    const p = pointeurs.get(e.pointerId);
    if (!p) return;
    const dx = e.clientX - p.x, dy = e.clientY - p.y;
    p.x = e.clientX;
    p.y = e.clientY;
    if (pointeurs.size === 2) {
      const ecart = Ecart();
      if (ecart > 0 && ecartDepart > 0) Zoomer(ecartDepart / ecart);
      ecartDepart = ecart;
      return;
    }
    if (!glisse && Math.hypot(e.clientX - p.x0, e.clientY - p.y0) > SEUIL_GLISSER) glisse = true;
    if (glisse) Tourner(-dx * 0.01, dy * 0.01);
  });
  function Relacher(e, annule) {
    const p = pointeurs.get(e.pointerId);
    if (!p) return;
    pointeurs.delete(e.pointerId);
    if (annule || glisse || pointeurs.size > 0) return;
    const visee = Viser(e.clientX, e.clientY);
    if (visee.case) Poser(visee);
  }
  canvas.addEventListener('pointerup', (e) => Relacher(e, false));
  canvas.addEventListener('pointercancel', (e) => Relacher(e, true));
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    Zoomer(e.deltaY > 0 ? 1.1 : 1 / 1.1);
  }, { passive: false });

  // ---- Files, starting points, the link ----

  function Exporter() {
    const url = URL.createObjectURL(new Blob([Texte(lignes)], { type: 'text/plain' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = 'niveau.lvl';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
    window.atelierExporte = Texte(lignes);
  }

  async function Importer(fichier) {
    if (fichier.size > IMPORT_MAX_OCTETS) {
      return Dire(`Refusé : ${fichier.name} est trop gros pour un niveau (plus de ${IMPORT_MAX_OCTETS >> 10} Ko). ` +
                  'Le niveau en cours est gardé.');
    }
    const texte = await fichier.text();
    if (/\0/.test(texte)) return Dire(`Refusé : ${fichier.name} n'est pas un fichier texte. Le niveau en cours est gardé.`);
    Ouvrir(texte, fichier.name);
  }

  function Lien() {
    const reponse = Appeler('atelier_lien', [], []);
    if (reponse.erreur) {
      Dire('Pas de lien : ' + reponse.erreur + '.');
      return '';
    }
    return reponse.lien;
  }

  function AdresseDuJeu(lien) { return new URL('index.html#' + lien, location.href).href; }

  function Partager() {
    const lien = Lien();
    if (!lien) return;
    const champ = document.getElementById('lien');
    champ.value = AdresseDuJeu(lien);
    champ.select();
    Dire(`Lien de ${lien.length} caractères : il contient tout le niveau.`);
    if (navigator.clipboard) navigator.clipboard.writeText(champ.value).catch(() => {});
  }

  function Essayer() {
    const lien = Lien();
    if (lien) location.href = AdresseDuJeu(lien);
  }

  function OuvrirModele(valeur) {
    if (!valeur) return;
    if (valeur === 'vide') return Ouvrir('', 'Un niveau vide');
    const texte = Module.FS.readFile(`data/niveaux/niveau${valeur}.lvl`, { encoding: 'utf8' });
    Ouvrir(texte, `Le niveau ${valeur}`);
  }

  // A link in the address (from the game page's button) opens its level; a bad one keeps the level kept.
  function OuvrirLAdresse() {
    const fragment = location.hash.slice(1);
    if (!fragment) return false;
    const coupe = fragment.slice(0, Module._atelier_longueur_max_lien() + 1);
    const reponse = Appeler('atelier_lire_lien', ['string'], [coupe]);
    if (reponse.erreur) {
      Dire('Lien de niveau illisible : ' + reponse.erreur + '. Le niveau en cours est gardé.');
      return false;
    }
    return Ouvrir(reponse.texte, 'Le niveau du lien');
  }

  function Demarrer() {
    document.getElementById('attente').style.display = 'none';
    try {
      const gardee = JSON.parse(localStorage.getItem(CLE_VUE) || 'null');
      if (gardee && Array.isArray(gardee.cible)) vue = gardee;
    } catch (e) { /* a damaged view is simply forgotten */ }
    const garde = localStorage.getItem(CLE_NIVEAU) || '';
    if (!Charger(garde)) Charger('');
    if (!OuvrirLAdresse()) AppliquerVue();
    window.addEventListener('hashchange', OuvrirLAdresse);
    const boutons = {
      annuler: Annuler, retablir: Retablir, 'tourner-depart': TournerDepart, essayer: Essayer, partager: Partager,
      exporter: Exporter, 'vue-gauche': () => Tourner(-0.3, 0), 'vue-droite': () => Tourner(0.3, 0),
      'vue-haut': () => Tourner(0, 0.15), 'vue-bas': () => Tourner(0, -0.15), 'vue-pres': () => Zoomer(1 / 1.2),
      'vue-loin': () => Zoomer(1.2), 'vue-centre': Recentrer, prouver: Prouver, 'annuler-preuve': ArreterPreuve,
      regarder: Regarder,
    };
    for (const [id, action] of Object.entries(boutons)) document.getElementById(id).addEventListener('click', action);
    document.getElementById('modele').addEventListener('change', (e) => {
      OuvrirModele(e.target.value);
      e.target.value = '';
    });
    document.getElementById('importer').addEventListener('change', (e) => {
      if (e.target.files[0]) Importer(e.target.files[0]);
      e.target.value = '';
    });
    window.addEventListener('keydown', (e) => {
      if (!(e.ctrlKey || e.metaKey)) return;
      if (e.key === 'z') { e.preventDefault(); Annuler(); }
      if (e.key === 'y') { e.preventDefault(); Retablir(); }
    });
    window.atelierPret = true;
    // The workshop holds every file of its own: the offline worker may now be registered, and a newer build
    // take over at the next visit.
    window.vireluneFichiersCharges = true;
    document.dispatchEvent(new Event('virelune-fichiers-charges'));
  }

  const reglages = { antialias: false, alpha: false, depth: true, stencil: false };
  if (!canvas.getContext('webgl', reglages)) {
    document.getElementById('attente').textContent =
      "Votre navigateur n'affiche pas WebGL : l'atelier ne peut pas y démarrer.";
    return;
  }
  window.Module = {
    canvas,
    noAudioDecoding: true,
    atelierPret: Demarrer,
    // The workshop reads the game's own data packages, which the game page has most likely fetched already.
    locateFile: (nom) => (nom === 'atelier.data' ? 'virelune.data' : nom),
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    onAbort: (raison) => Dire("L'atelier s'est arrêté sur une erreur : " + raison),
    // Frames drawn, for the benchmark.
    postMainLoop: () => { window.atelierImages = (window.atelierImages || 0) + 1; },
  };
  // The later levels and the trap's files first: the workshop opens and draws every level from its start.
  for (const nom of ['virelune-suite.js', 'atelier.js']) {
    const script = document.createElement('script');
    script.src = nom;
    script.async = false;
    script.onerror = () => Dire(`Impossible de charger ${nom}.`);
    document.body.appendChild(script);
  }
})();
