// Browser tests of shared levels and the workshop: links played in the game page, online and offline, with
// real mouse events; damaged links refused with a message while the game goes on.
'use strict';
const fs = require('fs');
const path = require('path');
const { PAS, DELAI_PAGE, dossiers, Verifier, Bureau, AvecPage, OuvrirPartie, SansErreur } = require('./outils');

// docs/exemple.lvl as a version 1 link, written once: links already shared must keep playing the same level.
const LIEN_EXEMPLE = 'niveau=1AAeEr_UBBL-4AgC_uAIAZGRlHgFoZGcFAWZkZQUBZ2RmAAABewdO';
const JEU = '/?horloge=simulee&passes=4';
// A level with an exit and no key, as a link: it plays, but can never be won.
const LIEN_SANS_CLE = 'niveau=1AAKEr_UBAWRkZR4BZWRlBQAAAJBt0ZI';

// A real click of the mouse in the middle of the element, as the browser delivers it.
async function Cliquer(page, selecteur) {
  const centre = await page.Evaluer(`(() => { const r = document.querySelector('${selecteur}').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
    await page.Envoyer('Input.dispatchMouseEvent', { type, x: centre.x, y: centre.y, button: 'left', clickCount: 1 });
  }
}

function Visible(selecteur) {
  return `(() => { const e = document.querySelector('${selecteur}'); return !!e && e.offsetParent !== null; })()`;
}

// The link's level from its fly-over to the win with the desktop solver's plan of that same link, the page
// then offering to play it again.
async function Gagner(page, partie, plan) {
  let etat = await partie.Etat();
  Verifier(etat.niveau === 2 && etat.menu === false && etat.survol !== 0,
           `le niveau du lien doit s'ouvrir sur son survol, sans menu : ${JSON.stringify(etat)}`);
  await partie.Jouer(plan, etat.prochaine);
  etat = await partie.Etat();
  Verifier(etat.gagne === true, `le plan du solveur ne gagne pas le niveau du lien : ${JSON.stringify(etat)}`);
  await page.Attendre(Visible('#partage-rejouer'), 5000, 'la page ne propose pas de rejouer après la victoire');
}

// The link played and its level set up: a page that has not yet received the later levels' package sets it
// up once that package is in.
const LIEN_EN_JEU = "window.vireluneLienJoue !== undefined && JSON.parse(UTF8ToString(Module._virelune_etat())).niveau !== undefined";

async function GagnerLeLien(page, plan) {
  const partie = await OuvrirPartie(page);
  await page.Attendre(LIEN_EN_JEU, DELAI_PAGE, "le lien de l'adresse n'est pas joué");
  await Gagner(page, partie, plan);
  return partie;
}

// A real key pressed after a win, return or escape: as in the desktop trial, the same level again under the
// same number (never the next level, nor the first level's menu), from its fly-over, the page's offer put away.
async function RejouerAuClavier(page, partie, touche) {
  await page.Touche(touche, 'press');
  await partie.Jusqua((await partie.Etat()).prochaine + PAS);
  const etat = await partie.Etat();
  Verifier(etat.niveau === 2 && !etat.gagne && !etat.menu && etat.survol !== 0 && etat.clesPrises === 0,
           `${touche} après la victoire doit rejouer le niveau du lien sous son numéro : ${JSON.stringify(etat)}`);
  await page.Attendre(`!${Visible('#partage')}`, 5000, `${touche} après la victoire doit ranger l'offre de la page`);
}

const essais = {
  // A link opened in a fresh profile plays its level to a win, then again by escape, by return and by the
  // page's button; the same link opened again offline plays too, and the workshop's button carries the link.
  async lienPartage() {
    const plan = Bureau('virelune-solve', ['--level', '2', LIEN_EXEMPLE]);
    await AvecPage({}, `${JEU}#${LIEN_EXEMPLE}`, async (page, navigateur, adresse) => {
      await page.Envoyer('Network.enable');
      let partie = await GagnerLeLien(page, plan);
      await page.Attendre('window.vireluneLienPreuve !== undefined', DELAI_PAGE, "la page ne prouve pas le lien");
      const preuve = await page.Evaluer('window.vireluneLienPreuve');
      const temps = /^# résolu en ([\d.]+) s/.exec(plan)[1];
      Verifier(preuve.gagne && preuve.statistiques.tempsMs === Math.round(1000 * Number(temps)),
               `la preuve de la page doit trouver le temps du bureau (${temps} s) : ${JSON.stringify(preuve).slice(0, 300)}`);
      for (const touche of ['escape', 'return']) {
        await RejouerAuClavier(page, partie, touche);
        await Gagner(page, partie, plan);
      }
      await Cliquer(page, '#partage-rejouer');
      const etat = await partie.Etat();
      Verifier(etat.gagne === false && etat.survol !== 0 && !(await page.Evaluer(Visible('#partage'))),
               `Rejouer doit rouvrir le niveau sur son survol : ${JSON.stringify(etat)}`);

      await page.Attendre(`navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active &&
        r.active.state === 'activated'))`, DELAI_PAGE, "le service worker ne s'installe pas");
      await page.Envoyer('Network.emulateNetworkConditions',
                         { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await page.Aller('about:blank');
      await page.Aller(`${adresse}${JEU}#${LIEN_EXEMPLE}`);
      partie = await GagnerLeLien(page, plan);
      const versAtelier = await page.Evaluer("document.getElementById('partage-atelier').textContent");
      Verifier(versAtelier === "Ouvrir dans l'atelier", `bouton de l'atelier : « ${versAtelier} »`);
      SansErreur(page);
    });
  },

  // A link whose level cannot be won plays, and the page's own proof says why.
  async lienImpossible() {
    await AvecPage({}, `${JEU}#${LIEN_SANS_CLE}`, async (page) => {
      await OuvrirPartie(page);
      await page.Attendre('window.vireluneLienPreuve !== undefined', DELAI_PAGE, "la page ne prouve pas le lien");
      const message = await page.Evaluer("document.getElementById('partage-message').textContent");
      Verifier(message === "Ce niveau partagé ne peut pas être gagné : le niveau n'a pas de clé : ses sorties ne s'ouvrent jamais.",
               `message : ${message}`);
      Verifier(await page.Evaluer(Visible('#partage-message')), 'le message doit se voir');
      SansErreur(page);
    });
  },

  // Damaged and hostile links in the address: each gets its message, and the game goes on with what it
  // played, the shipped levels or the link read before.
  async lienAbime() {
    const cas = [
      ['niveau=1AB*CD', 'caractère interdit'],
      [LIEN_EXEMPLE.slice(0, -4), 'incomplet'],
      [LIEN_EXEMPLE.replace('niveau=1', 'niveau=2'), 'autre version du jeu'],
      [`niveau=1${'A'.repeat(100000)}`, 'trop long'],
      ['bonjour', "n'est pas un lien"],
    ];
    await AvecPage({}, JEU, async (page) => {
      const partie = await OuvrirPartie(page);
      for (const [lien, attendu] of cas) {
        await page.Evaluer(`window.vireluneLienRefuse = undefined; location.hash = ${JSON.stringify(lien)}`);
        await page.Attendre('window.vireluneLienRefuse !== undefined', 5000, `lien « ${lien.slice(0, 40)} » accepté`);
        const message = await page.Evaluer("document.getElementById('partage-message').textContent");
        Verifier(message.includes(attendu) && (await page.Evaluer(Visible('#partage-message'))),
                 `lien « ${lien.slice(0, 40)} » : « ${attendu} » attendu, affiché « ${message} »`);
        const etat = await partie.Etat();
        Verifier(etat.niveau === 1 && etat.menu === true, `le jeu doit rester sur son menu : ${JSON.stringify(etat)}`);
      }
      await page.Evaluer(`location.hash = ${JSON.stringify(LIEN_EXEMPLE)}`);
      await page.Attendre(LIEN_EN_JEU, 5000, 'le bon lien après les mauvais');
      await page.Evaluer(`window.vireluneLienRefuse = undefined; location.hash = ${JSON.stringify(cas[1][0])}`);
      await page.Attendre('window.vireluneLienRefuse !== undefined', 5000, 'lien tronqué accepté');
      const etat = await partie.Etat();
      Verifier(etat.niveau === 2, `le niveau du bon lien doit rester en jeu : ${JSON.stringify(etat)}`);
      SansErreur(page);
    });
  },
};

// ---- The workshop ----

const ATELIER = '/atelier.html';
// The level built by the tests from an empty workshop: a row of four boxes, the key on the third, the exit
// on the fourth, the start on the first heading along the row, as the game reads it back.
const NIVEAU_CONSTRUIT = '1 0 0 0 0 0 0\n1 1 0 0 0 0 0\n1 2 0 0 0 0 0\n1 3 0 0 0 0 0\n5 3 0 1 0 0 -1\n' +
  '6 2 0 1 0 0 -1\n2 0 0 1 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n';
// What the desktop solver finds for it: rolled in three moves, half a second.
const TEMPS_CONSTRUIT = '# résolu en 0.50 s, il reste 29.50 s des 30.00 s du compte à rebours, 3 coups';
// The clicks that build it: the tool, then the face clicked, a box's cell and the face's normal.
const CONSTRUCTION = [
  ['boite', [0, 0, -1], [0, 0, 1]], ['boite', [0, 0, 0], [1, 0, 0]], ['boite', [1, 0, 0], [1, 0, 0]],
  ['boite', [2, 0, 0], [1, 0, 0]], ['cle', [2, 0, 0], [0, 0, 1]], ['sortie', [3, 0, 0], [0, 0, 1]],
  ['depart', [0, 0, 0], [0, 0, 1]],
];

// Where on the screen the face shows: the middle one of the canvas points whose ray meets that face first,
// as the workshop's own aim finds them.
async function PointDeLaFace(page, cellule, normale) {
  const point = await page.Evaluer(`(() => {
    const canvas = document.getElementById('canvas');
    canvas.scrollIntoView({ block: 'nearest' });
    const r = canvas.getBoundingClientRect();
    const points = [];
    for (let y = r.top + 2; y < r.bottom; y += 5) {
      for (let x = r.left + 2; x < r.right; x += 5) {
        const v = JSON.parse(Module.ccall('atelier_viser', 'string', ['number', 'number'],
                                          [(x - r.left) / r.width, (y - r.top) / r.height]));
        if (v.case && v.case.join() === '${cellule.join()}' && v.normale.join() === '${normale.join()}') points.push({ x, y });
      }
    }
    return points[Math.floor(points.length / 2)] || null;
  })()`);
  Verifier(point, `la face ${normale} de la case ${cellule} ne se voit pas`);
  return point;
}

async function ClicSouris(page, point) {
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
    await page.Envoyer('Input.dispatchMouseEvent', { type, x: point.x, y: point.y, button: 'left', clickCount: 1 });
  }
}

async function Toucher(page, point) {
  await page.Envoyer('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: point.x, y: point.y, id: 1 }] });
  await page.Envoyer('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function Choisir(page, outil, poser) {
  await poser(page, await Centre(page, `input[value=${outil}]`, 'label'));
  const choisi = await page.Evaluer("document.querySelector('input[name=outil]:checked').value");
  Verifier(choisi === outil, `outil ${outil} attendu, ${choisi} choisi`);
}

function Texte(page) { return page.Evaluer('window.atelierTexte'); }

// The level built from an empty workshop, every click or tap a real event; the checks follow each step.
async function Construire(page, poser) {
  await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne démarre pas");
  Verifier(await Texte(page) === '', `l'atelier d'un profil neuf doit être vide : ${await Texte(page)}`);
  for (const [outil, cellule, normale] of CONSTRUCTION) {
    await Choisir(page, outil, poser);
    await poser(page, await PointDeLaFace(page, cellule, normale));
    if (outil === 'sortie') {
      const verifications = await page.Evaluer('window.atelierVerifications.join(" | ")');
      Verifier(/départ/.test(verifications), `sans départ posé, les vérifications le disent : ${verifications}`);
    }
  }
  const texte = await Texte(page);
  Verifier(texte === NIVEAU_CONSTRUIT, `niveau construit :\n${texte}\nattendu :\n${NIVEAU_CONSTRUIT}`);
  const verifications = await page.Evaluer('window.atelierVerifications.join(" | ")');
  Verifier(/Rien à signaler/.test(verifications), `vérifications du niveau fini : ${verifications}`);
}

// The exported file and the shared link, each solved by the desktop's virelune-solve: the same plan.
async function ResoudreAuBureau(page) {
  await ClicSouris(page, await Centre(page, '#exporter'));
  const exporte = await page.Evaluer('window.atelierExporte');
  const fichier = path.join(dossiers.temporaire, 'construit.lvl');
  fs.writeFileSync(fichier, exporte);
  const parFichier = Bureau('virelune-solve', ['--level', '2', fichier]);
  Verifier(parFichier.startsWith(TEMPS_CONSTRUIT + '\n'), `le niveau exporté se résout ainsi :\n${parFichier}`);
  await ClicSouris(page, await Centre(page, '#partager'));
  const lien = await page.Evaluer("document.getElementById('lien').value");
  Verifier(/\/index\.html#niveau=1/.test(lien), `lien de partage : ${lien}`);
  const parLien = Bureau('virelune-solve', ['--level', '2', lien]);
  Verifier(parLien === parFichier, `le lien ne se résout pas comme le fichier :\n${parLien}`);
  return lien;
}

// The middle of the element (or of its nearest parent matching autour), scrolled into view first.
async function Centre(page, selecteur, autour) {
  return page.Evaluer(`(() => { let e = document.querySelector('${selecteur}');
    if (${JSON.stringify(autour || '')}) e = e.closest(${JSON.stringify(autour || '')});
    e.scrollIntoView({ block: 'nearest' });
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
}

function Vue(page) { return page.Evaluer("JSON.parse(localStorage.getItem('virelune-atelier-vue'))"); }

// The proof of the level being built, started by a click on its button; its result.
async function Prouver(page) {
  await ClicSouris(page, await Centre(page, '#prouver'));
  await page.Attendre('window.atelierPreuve !== undefined', DELAI_PAGE, 'la preuve ne finit pas');
  return page.Evaluer('window.atelierPreuve');
}

// Bad files, each refused with its message while the level being built stays.
const FICHIERS_REFUSES = [
  ['trop de boites.lvl', Array.from({ length: 260 }, (_, i) => `1 ${i % 90} ${Math.floor(i / 90)} 5 0 0 0`).join('\n'),
   'ligne 250 : le jeu garde au plus 249 objets'],
  ['milliers de lignes.lvl', Array.from({ length: 5000 }, (_, i) => `1 ${i % 100} ${Math.floor(i / 100)} 7 0 0 0`).join('\n'),
   'ligne 250 : le jeu garde au plus 249'],
  ['hors de la grille.lvl', '1 0 0 0 0 0 0\n1 150 0 0 0 0 0\n', 'ligne 2 : la case 150 0 0 est hors de la grille'],
  ['deux dans une case.lvl', '1 0 0 0 0 0 0\n6 0 0 0 0 0 -1\n', 'ligne 2 : la case 0 0 0 contient déjà une boîte'],
  ['trop de cles.lvl', Array.from({ length: 6 }, (_, i) => `6 ${i} 0 1 0 0 -1`).join('\n'), 'au plus 5 objets'],
  // The reason quotes the line, carriage return and tab included: the page's JSON must carry them.
  ['commentaire lu.lvl', '1 0 0 0 0 0 0\r\n# put 1 box\tat the corner ok\r\n', 'ligne 2 : '],
  ['binaire.lvl', '1 0 0 0 0 0 0\0\u0001\u0002', "n'est pas un fichier texte"],
  ['enorme.lvl', '#'.repeat((1 << 20) + 1), 'trop gros'],
];

Object.assign(essais, {
  // Built by mouse clicks in an empty workshop, checked as it grows, exported and shared, both read back by
  // the desktop solver to the same plan; undo and redo, the view turned and zoomed by the mouse, and the
  // level still there after a reload.
  async atelierSouris() {
    await AvecPage({}, ATELIER, async (page) => {
      await Construire(page, ClicSouris);
      await ResoudreAuBureau(page);
      const preuve = await Prouver(page);
      Verifier(preuve.gagne && preuve.statistiques.tempsMs === 500, `preuve dans la page : ${JSON.stringify(preuve)}`);
      const dite = await page.Evaluer("document.getElementById('preuve').textContent");
      Verifier(dite.startsWith('Gagnable : la sortie en 0,50 s, il reste 29,50 s'), `la page dit : ${dite}`);
      await ClicSouris(page, await Centre(page, '#annuler'));
      Verifier(!(await Texte(page)).includes('2 0 0 1 0 0 0'), `Annuler doit retirer le départ : ${await Texte(page)}`);
      await ClicSouris(page, await Centre(page, '#retablir'));
      Verifier(await Texte(page) === NIVEAU_CONSTRUIT, `Rétablir doit le remettre : ${await Texte(page)}`);

      const avant = await Vue(page);
      const centre = await Centre(page, '#canvas');
      await page.Envoyer('Input.dispatchMouseEvent', { type: 'mousePressed', x: centre.x, y: centre.y, button: 'left', clickCount: 1 });
      for (let i = 1; i <= 10; ++i) {
        await page.Envoyer('Input.dispatchMouseEvent', { type: 'mouseMoved', x: centre.x + 10 * i, y: centre.y - 3 * i, button: 'left', buttons: 1 });
      }
      await page.Envoyer('Input.dispatchMouseEvent', { type: 'mouseReleased', x: centre.x + 100, y: centre.y - 30, button: 'left', clickCount: 1 });
      await page.Envoyer('Input.dispatchMouseEvent', { type: 'mouseWheel', x: centre.x, y: centre.y, deltaX: 0, deltaY: 120 });
      const apres = await Vue(page);
      Verifier(Math.abs(apres.lacet - (avant.lacet - 1)) < 1e-9 && apres.tangage < avant.tangage && apres.distance > avant.distance,
               `glisser doit tourner et incliner la vue, la molette l'éloigner : ${JSON.stringify(avant)} -> ${JSON.stringify(apres)}`);
      Verifier(await Texte(page) === NIVEAU_CONSTRUIT, 'tourner la vue ne doit rien poser');

      await page.Evaluer('location.reload()');
      await new Promise((r) => setTimeout(r, 200));
      await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne redémarre pas");
      Verifier(await Texte(page) === NIVEAU_CONSTRUIT, `le niveau doit survivre au rechargement : ${await Texte(page)}`);
      Verifier(JSON.stringify(await Vue(page)) === JSON.stringify(apres), 'la vue doit survivre au rechargement');
      SansErreur(page);
    });
  },

  // The same level built by taps on a tablet held sideways, the view zoomed by two fingers.
  async atelierTactile() {
    const preparer = async (page) => {
      await page.Envoyer('Emulation.setDeviceMetricsOverride', {
        width: 1024, height: 768, deviceScaleFactor: 2, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 },
      });
      await page.Envoyer('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    };
    await AvecPage({ preparer }, ATELIER, async (page) => {
      await Construire(page, Toucher);
      await ResoudreAuBureau(page);
      const avant = await Vue(page);
      const c = await Centre(page, '#canvas');
      const deux = (ecart) => [{ x: c.x - ecart, y: c.y, id: 1 }, { x: c.x + ecart, y: c.y, id: 2 }];
      await page.Envoyer('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: deux(40) });
      for (const ecart of [60, 80, 100, 120]) await page.Envoyer('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: deux(ecart) });
      await page.Envoyer('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      const apres = await Vue(page);
      Verifier(apres.distance < avant.distance / 2, `écarter deux doigts doit rapprocher la vue : ${avant.distance} -> ${apres.distance}`);
      Verifier(await Texte(page) === NIVEAU_CONSTRUIT, 'deux doigts ne doivent rien poser');
      // The box under the exit erased: the exit rests on nothing, and the checks say where.
      await Choisir(page, 'gomme', Toucher);
      await Toucher(page, await PointDeLaFace(page, [3, 0, 0], [1, 0, 0]));
      Verifier(!(await Texte(page)).includes('1 3 0 0 0 0 0'), `la gomme doit retirer la boîte : ${await Texte(page)}`);
      const verifications = await page.Evaluer('window.atelierVerifications.join(" | ")');
      Verifier(verifications.includes('ce qui est en 3 0 1 ne repose sur aucune boîte'), `vérifications : ${verifications}`);
      fs.writeFileSync(path.join(dossiers.temporaire, 'sans-appui.png'), await page.Capturer());
      SansErreur(page);
    });
  },

  // The proof runs off the page's thread: the view still turns while it runs, and it can be stopped.
  async atelierArretPreuve() {
    await AvecPage({}, ATELIER, async (page) => {
      await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne démarre pas");
      await page.Evaluer("document.getElementById('modele').value = '6'; document.getElementById('modele').dispatchEvent(new Event('change'))");
      await ClicSouris(page, await Centre(page, '#prouver'));
      await page.Attendre("/recherche du plan/.test(document.getElementById('preuve').textContent)", DELAI_PAGE,
                          "la preuve ne dit pas qu'elle cherche");
      const avant = await Vue(page);
      const debut = Date.now();
      await ClicSouris(page, await Centre(page, '#vue-gauche'));
      const apres = await Vue(page);
      Verifier(apres.lacet < avant.lacet && Date.now() - debut < 1000 && (await page.Evaluer('window.atelierPreuve')) === undefined,
               `pendant la preuve, la vue doit tourner au clic : ${Date.now() - debut} ms`);
      await ClicSouris(page, await Centre(page, '#annuler-preuve'));
      const arret = await page.Evaluer('window.atelierPreuve');
      Verifier(arret && arret.arretee === true, `la preuve doit s'arrêter : ${JSON.stringify(arret)}`);
      const dite = await page.Evaluer("document.getElementById('preuve').textContent");
      Verifier(dite === 'Preuve arrêtée.', `la page dit : ${dite}`);
      const preuve = await Prouver(page);
      Verifier(preuve.gagne === true, `une nouvelle preuve après l'arrêt : ${JSON.stringify(preuve).slice(0, 200)}`);
      SansErreur(page);
    });
  },

  // The proven plan watched: from the workshop to the game page, which plays the plan's keys to the win.
  async atelierRegarder() {
    await AvecPage({}, `${ATELIER}#${LIEN_EXEMPLE}`, async (page) => {
      await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne démarre pas");
      Verifier(await page.Evaluer("document.getElementById('regarder').disabled"), 'rien à regarder avant la preuve');
      const preuve = await Prouver(page);
      Verifier(preuve.gagne, `la preuve de l'exemple : ${JSON.stringify(preuve).slice(0, 200)}`);
      await ClicSouris(page, await Centre(page, '#regarder'));
      const debut = Date.now();
      for (;;) {
        const etat = await page.Evaluer(`(typeof Module !== 'undefined' && Module.calledRun && window.vireluneRegarde)
          ? UTF8ToString(Module._virelune_etat()) : ''`).catch(() => '');
        if (etat && JSON.parse(etat).gagne) break;
        Verifier(Date.now() - debut < DELAI_PAGE, `le plan regardé ne gagne pas : ${etat}`);
        await new Promise((r) => setTimeout(r, 100));
      }
      await page.Attendre(Visible('#partage-rejouer'), 5000, 'la page ne propose pas de rejouer après la victoire');
      SansErreur(page);
    });
  },

  // Bad files and links: each gets its French message, and the level being built stays as it was.
  async atelierRefus() {
    await AvecPage({}, ATELIER, async (page) => {
      await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne démarre pas");
      await page.Evaluer("document.getElementById('modele').value = '2'; document.getElementById('modele').dispatchEvent(new Event('change'))");
      const garde = await Texte(page);
      Verifier(garde.split('\n').length > 50, `le niveau 2 doit s'ouvrir : ${garde.slice(0, 80)}`);
      await page.Envoyer('DOM.enable');
      const { root } = await page.Envoyer('DOM.getDocument', {});
      const { nodeId } = await page.Envoyer('DOM.querySelector', { nodeId: root.nodeId, selector: '#importer' });
      for (const [nom, contenu, attendu] of FICHIERS_REFUSES) {
        const fichier = path.join(dossiers.temporaire, nom);
        fs.writeFileSync(fichier, contenu);
        await page.Evaluer('window.atelierMessage = undefined');
        await page.Envoyer('DOM.setFileInputFiles', { nodeId, files: [fichier] });
        await page.Attendre('window.atelierMessage !== undefined', 10000, `${nom} : aucun message`);
        const message = await page.Evaluer('window.atelierMessage');
        Verifier(message.includes(attendu) && message.includes('Le niveau en cours est gardé'),
                 `${nom} : « ${attendu} » attendu, affiché « ${message} »`);
        Verifier(await Texte(page) === garde, `${nom} : le niveau en cours a changé`);
      }
      for (const [lien, attendu] of [['niveau=1AB*CD', 'caractère interdit'], [LIEN_EXEMPLE.slice(0, -3), 'incomplet'],
                                     [LIEN_EXEMPLE.replace('niveau=1', 'niveau=9'), 'autre version'],
                                     [`niveau=1${'A'.repeat(50000)}`, 'trop long']]) {
        await page.Evaluer(`window.atelierMessage = undefined; location.hash = ${JSON.stringify(lien)}`);
        await page.Attendre('window.atelierMessage !== undefined', 10000, `lien « ${lien.slice(0, 30)} » : aucun message`);
        const message = await page.Evaluer('window.atelierMessage');
        Verifier(message.includes(attendu), `lien « ${lien.slice(0, 30)} » : « ${attendu} » attendu, affiché « ${message} »`);
        Verifier(await Texte(page) === garde, `lien « ${lien.slice(0, 30)} » : le niveau en cours a changé`);
      }
      await page.Evaluer(`location.hash = ${JSON.stringify(LIEN_EXEMPLE)}`);
      await page.Attendre(`window.atelierTexte !== ${JSON.stringify(garde)}`, 10000, "le bon lien ne s'ouvre pas");
      const exemple = fs.readFileSync(path.join(__dirname, '..', '..', 'docs', 'exemple.lvl'), 'utf8');
      Verifier((await Texte(page)).split('\n').length === exemple.split('\n').filter((l) => /^\d/.test(l)).length + 1,
               `le lien de l'exemple doit ouvrir ses lignes : ${await Texte(page)}`);
      SansErreur(page);
    });
  },

  // The six shipped levels open as starting points, proven in the page with the desktop's plans and figures,
  // and share links the desktop solver reads as their files; the workshop then opens offline.
  async atelierNiveaux() {
    await AvecPage({}, ATELIER, async (page, navigateur, adresse) => {
      await page.Envoyer('Network.enable');
      await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne démarre pas");
      for (let niveau = 1; niveau <= 6; ++niveau) {
        await page.Evaluer(`document.getElementById('modele').value = '${niveau}';
          document.getElementById('modele').dispatchEvent(new Event('change'))`);
        const message = await page.Evaluer('window.atelierMessage');
        Verifier(message === `Le niveau ${niveau} ouvert.`, `niveau ${niveau} : ${message}`);
        const verifications = await page.Evaluer('window.atelierVerifications.join(" | ")');
        Verifier(/Rien à signaler/.test(verifications), `niveau ${niveau} : ${verifications}`);
        const preuve = await Prouver(page);
        const bureau = Bureau('virelune-solve', ['--stats', '--level', '2', `data/niveaux/niveau${niveau}.lvl`]);
        const web = preuve.script + JSON.stringify(preuve.statistiques).replace(/([:,])/g, '$1 ') + '\n';
        Verifier(web === bureau, `niveau ${niveau}, la preuve de la page :\n${web}\ncelle du bureau :\n${bureau}`);
        await ClicSouris(page, await Centre(page, '#partager'));
        const lien = await page.Evaluer("document.getElementById('lien').value");
        const parLien = Bureau('virelune-solve', ['--stats', '--level', '2', lien]);
        Verifier(parLien === bureau, `niveau ${niveau} : le lien ne se résout pas comme le fichier`);
        console.log(`  niveau ${niveau} : lien de ${lien.split('#')[1].length} caractères, prouvé dans la page en ` +
                    `${(preuve.dureeMs / 1000).toFixed(2)} s : ${bureau.trim().split('\n').pop()}`);
      }
      const sixieme = await Texte(page);
      await page.Attendre(`navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active &&
        r.active.state === 'activated'))`, DELAI_PAGE, "le service worker ne s'installe pas");
      await page.Envoyer('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await page.Aller('about:blank');
      await page.Aller(adresse + ATELIER);
      await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne s'ouvre pas hors ligne");
      Verifier(await page.Evaluer('navigator.serviceWorker.controller !== null'), 'atelier hors ligne sans service worker');
      Verifier(await Texte(page) === sixieme, "hors ligne, l'atelier doit rouvrir le niveau en cours");
      SansErreur(page);
    });
  },
});

module.exports = { essais, LIEN_EXEMPLE, Cliquer, Visible };
