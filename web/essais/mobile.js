// Browser tests of the web build on phones and tablets: the game played by touch alone on the on-screen
// controls, the page that neither scrolls nor zooms, offline play and a new build taking over, the install
// manifest, a gamepad, and the desktop page without the controls.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { PAS, DELAI_PAGE, dossiers, Verifier, AvecPage, SansErreur, OuvrirPartie } = require('./outils');

const RACINE = path.resolve(__dirname, '..', '..');
const PAYSAGE = { largeur: 844, hauteur: 390 };
const PORTRAIT = { largeur: 390, hauteur: 844 };

// A straight row along x: the ball at 0, its key three cells ahead, a one-cell gap at 5, the exit at 8.
const NIVEAU_TACTILE = [
  ...[0, 1, 2, 3, 4, 6, 7, 8].map((x) => `1 ${x} 0 0 0 0 0`),
  '2 0 0 1 0 0 0', '3 0 0 -1 0 0 0', '4 1 0 0 0 0 0', '6 3 0 1 0 0 -1', '5 8 0 1 0 0 -1',
].join('\n') + '\n';

// A phone or tablet held one way or the other, device scale 3, touch on: the page sees a coarse pointer.
function Telephone(ecran, niveau) {
  return async (page) => {
    await page.Envoyer('Emulation.setDeviceMetricsOverride', {
      width: ecran.largeur, height: ecran.hauteur, deviceScaleFactor: 3, mobile: true,
      screenOrientation: ecran.largeur > ecran.hauteur ? { type: 'landscapePrimary', angle: 90 }
                                                       : { type: 'portraitPrimary', angle: 0 },
    });
    await page.Envoyer('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    if (niveau) await RemplacerNiveau1(page, niveau);
  };
}

// The page's first level replaced by the given text, once the data are in and before the game starts.
async function RemplacerNiveau1(page, texte) {
  await page.Envoyer('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    let module;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
      const suite = m.onRuntimeInitialized;
      m.onRuntimeInitialized = function () {
        FS.writeFile('/data/niveaux/niveau1.lvl', ${JSON.stringify(texte)});
        if (suite) suite.apply(this, arguments);
      };
      module = m;
    } });
  })()` });
}

// The centre of the element the selector finds, in CSS pixels of the viewport.
async function Centre(page, selecteur) {
  return page.Evaluer(`(() => { const r = document.querySelector(${JSON.stringify(selecteur)}).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
}

// The touch points now on the screen, by id; each change is sent as the device would.
class Doigts {
  constructor(page) {
    this.page = page;
    this.points = new Map();
  }
  async Envoyer(type) {
    const touchPoints = type === 'touchEnd' || type === 'touchCancel' ? [] :
      [...this.points].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
    await this.page.Envoyer('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async Poser(id, point) {
    this.points.set(id, point);
    await this.Envoyer('touchStart');
  }
  async Glisser(id, point) {
    this.points.set(id, point);
    await this.Envoyer('touchMove');
  }
  // Lifts one finger; the last one lifted ends the touch sequence.
  async Lever(id) {
    this.points.delete(id);
    await this.Envoyer(this.points.size === 0 ? 'touchEnd' : 'touchMove');
  }
  async Annuler() {
    this.points.clear();
    await this.Envoyer('touchCancel');
  }
  async Taper(id, point) {
    await this.Poser(id, point);
    await this.Lever(id);
  }
}

const BOUTON = {
  up: '.fleche.haut', down: '.fleche.bas', left: '.fleche.gauche', right: '.fleche.droite',
  space: '[data-touche=saut]', rshift: '[data-touche=pencher]', s: '[data-touche=survol]',
  return: '[data-touche=entree]', escape: '[data-touche=recommencer]', m: '[data-touche=musique]',
};

// The ball's x in cells (the level's own coordinates).
function Case(etat) { return etat.position[0]; }

// The boxes of the picture the HUD draws over, in CSS pixels: the key icons (five at most) and the
// countdown bar with its backing, from the HUD's 640 x 480 overlay units.
function ZonesDuHud(canvas) {
  const x = (u) => canvas.left + (u * canvas.width) / 640;
  const y = (v) => canvas.top + canvas.height - (v * canvas.height) / 480;
  return [
    { nom: 'icônes des clés', left: x(16), right: x(16 + 5 * 32), top: y(80), bottom: y(16) },
    { nom: 'barre du chrono', left: x(495), right: x(625), top: y(33), bottom: y(15) },
  ];
}

function SeCroisent(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The page's layout on a phone held this way: where the canvas is, the controls shown, their size, their
// translucency, and no overlap with the HUD.
async function VerifierDisposition(page, ecran) {
  const d = await page.Evaluer(`(() => {
    const boite = (e) => { const r = e.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height }; };
    const commandes = [...document.querySelectorAll('#croix, #boutons .commande')];
    return {
      canvas: boite(document.getElementById('canvas')),
      croix: boite(document.getElementById('croix')),
      boutons: boite(document.getElementById('boutons')),
      commandes: commandes.map((e) => ({ nom: e.id || e.dataset.touche, ...boite(e),
        visible: e.getClientRects().length > 0,
        fond: getComputedStyle(e).backgroundColor })),
      tourner: getComputedStyle(document.getElementById('tourner')).display !== 'none',
      tableau: getComputedStyle(document.querySelector('table')).display !== 'none',
      largeur: innerWidth, hauteur: innerHeight,
    }; })()`);
  const c = d.canvas;
  const texte = JSON.stringify(d);
  Verifier(Math.abs(c.width * 3 - c.height * 4) < 2, `canvas pas en 4:3 : ${texte}`);
  Verifier(!d.tableau, `le tableau des touches reste affiché : ${texte}`);
  if (ecran.largeur > ecran.hauteur) {
    Verifier(Math.abs(c.top) < 1 && Math.abs(c.height - d.hauteur) < 1, `le canvas ne prend pas la hauteur : ${texte}`);
    Verifier(d.croix.right <= c.left + c.width / 2 && d.boutons.left >= c.left + c.width / 2,
             `la croix doit être à gauche, les boutons à droite : ${texte}`);
    Verifier(!d.tourner, `la ligne « tournez le téléphone » s'affiche en paysage : ${texte}`);
  } else {
    Verifier(Math.abs(c.top) < 1 && Math.abs(c.width - d.largeur) < 1, `le canvas ne prend pas la largeur : ${texte}`);
    Verifier(d.croix.top >= c.bottom && d.boutons.top >= c.bottom, `les commandes doivent être sous le canvas : ${texte}`);
    // Phones only: a tablet held upright (600 CSS pixels across or more) is not told to turn the phone.
    if (d.largeur < 600) {
      Verifier(d.tourner, `la ligne « tournez le téléphone » manque en portrait : ${texte}`);
    } else {
      Verifier(!d.tourner, `une tablette debout est invitée à tourner le téléphone : ${texte}`);
    }
  }
  for (const e of d.commandes) {
    Verifier(e.visible, `commande cachée : ${e.nom}`);
    Verifier(e.width >= 48 && e.height >= 48, `commande trop petite pour un pouce : ${JSON.stringify(e)}`);
    Verifier(e.left >= 0 && e.right <= d.largeur && e.top >= 0 && e.bottom <= d.hauteur, `commande hors de l'écran : ${JSON.stringify(e)}`);
    const alpha = /rgba\([^)]*,\s*([\d.]+)\)/.exec(e.fond);
    Verifier(alpha && Number(alpha[1]) < 0.6, `commande opaque : ${JSON.stringify(e)}`);
    for (const zone of ZonesDuHud(c)) {
      Verifier(!SeCroisent(e, zone), `${e.nom} couvre ${zone.nom} : ${JSON.stringify(e)} ${JSON.stringify(zone)}`);
    }
  }
}

// The small level played with tenir(touche, tenue), which holds or lets go a key of the plans: confirm
// closes the menu and ends the fly-over, taps on forward roll to the key, which lights up in the HUD, and
// forward held with a tap on jump crosses the gap to the exit.
async function JouerLeNiveau(partie, tenir) {
  let t = 0;
  const Attendre = async (ms) => { t += ms; await partie.Jusqua(t); return partie.Etat(); };
  const Taper = async (touche) => { await tenir(touche, true); await Attendre(PAS); await tenir(touche, false); };
  let etat = await Attendre(PAS);
  Verifier(etat.menu === true && etat.survol !== 0, `au départ : menu et survol attendus, ${JSON.stringify(etat)}`);
  await Taper('return');
  etat = await Attendre(PAS);
  Verifier(etat.menu === false && etat.survol !== 0, `entrée doit fermer le menu : ${JSON.stringify(etat)}`);
  await Taper('return');
  etat = await Attendre(PAS);
  Verifier(etat.survol === 0, `entrée doit finir le survol : ${JSON.stringify(etat)}`);
  const depart = Case(etat);
  const hauteur = etat.position[2];
  for (let i = 0; i < 3; ++i) {
    await Taper('up');
    etat = await Attendre(400);
  }
  Verifier(Case(etat) === depart + 3 && etat.clesPrises === 1 && etat.clesAffichees === 1,
           `trois appuis sur avancer doivent prendre la clé et l'allumer : ${JSON.stringify(etat)}`);
  // Forward held to the edge, jump tapped on the way: the ball lands beyond the gap.
  await tenir('up', true);
  await Attendre(100);
  await Taper('space');
  await Attendre(600);
  await tenir('up', false);
  etat = await Attendre(800);
  Verifier(Case(etat) === depart + 8 && etat.position[2] === hauteur && etat.gagne === true,
           `avancer tenu et sauter doivent passer le trou jusqu'à la sortie : ${JSON.stringify(etat)}`);
}

// The small level played by touch alone on a phone held this way, one finger on the cross and another on
// the buttons, after the page's layout is checked.
async function JouerAuDoigt(ecran) {
  await AvecPage({ preparer: Telephone(ecran, NIVEAU_TACTILE) }, '/?horloge=simulee&passes=4', async (page) => {
    const partie = await OuvrirPartie(page);
    await VerifierDisposition(page, ecran);
    const doigts = new Doigts(page);
    const centres = {};
    for (const touche of ['return', 'up', 'space']) centres[touche] = await Centre(page, BOUTON[touche]);
    const doigt = (touche) => (touche === 'up' ? 1 : 2);
    await JouerLeNiveau(partie, (touche, tenue) => (tenue ? doigts.Poser(doigt(touche), centres[touche])
                                                          : doigts.Lever(doigt(touche))));
    SansErreur(page);
  });
}

// The menu closed and the fly-over ended by taps on confirm; returns the simulated time reached.
async function JusquAuJeu(page, partie, doigts) {
  const entree = await Centre(page, BOUTON.return);
  await partie.Jusqua(PAS);
  await doigts.Taper(1, entree);
  await partie.Jusqua(2 * PAS);
  await doigts.Taper(1, entree);
  await partie.Jusqua(3 * PAS);
  const etat = await partie.Etat();
  Verifier(etat.menu === false && etat.survol === 0, `ni menu ni survol attendus : ${JSON.stringify(etat)}`);
  return 3 * PAS;
}

// Forward held, then the finger's hold ended by lacher mid-roll: the ball stops at the next cell, and the
// arrow no longer shows held.
async function VerifierRelache(lacher, nom) {
  await AvecPage({ preparer: Telephone(PAYSAGE, NIVEAU_TACTILE) }, '/?horloge=simulee&passes=4', async (page) => {
    const partie = await OuvrirPartie(page);
    const doigts = new Doigts(page);
    let t = await JusquAuJeu(page, partie, doigts);
    const depart = Case(await partie.Etat());
    await doigts.Poser(1, await Centre(page, BOUTON.up));
    await partie.Jusqua((t += 300));
    const pendant = Case(await partie.Etat());
    await lacher(page, doigts);
    await partie.Jusqua((t += 1500));
    const arret = await partie.Etat();
    await partie.Jusqua((t += 1000));
    const ensuite = await partie.Etat();
    Verifier(pendant >= depart && Case(arret) <= pendant + 1 && Case(arret) > depart &&
             JSON.stringify(arret.position) === JSON.stringify(ensuite.position),
             `${nom} : la balle doit s'arrêter à la case suivante (départ ${depart}, au lâcher ${pendant}) : ` +
             `${JSON.stringify(arret)} puis ${JSON.stringify(ensuite)}`);
    Verifier(await page.Evaluer("document.querySelectorAll('.tenue').length === 0"), `${nom} : une commande reste tenue`);
    SansErreur(page);
  });
}

// A series of touches on the controls and the canvas: taps, a long press, a double tap, a pull down from
// the top and a pinch. The page has not scrolled, zoomed, selected text nor opened a menu.
async function Toucher(page) {
  const doigts = new Doigts(page);
  const canvas = await Centre(page, '#canvas');
  const attendre = (ms) => new Promise((r) => setTimeout(r, ms));
  for (const selecteur of Object.values(BOUTON)) await doigts.Taper(1, await Centre(page, selecteur));
  for (const selecteur of ['#canvas', BOUTON.space, '#tourner']) {
    const point = await Centre(page, selecteur);
    await doigts.Poser(1, point);
    await attendre(900);
    await doigts.Lever(1);
    await doigts.Taper(1, point);
    await doigts.Taper(1, point);
  }
  for (const depart of [{ x: canvas.x, y: 5 }, await Centre(page, BOUTON.up)]) {
    await doigts.Poser(1, depart);
    for (let dy = 20; dy <= 300; dy += 20) await doigts.Glisser(1, { x: depart.x, y: depart.y + dy });
    await doigts.Lever(1);
  }
  for (const centre of [canvas, await Centre(page, '#boutons')]) {
    await doigts.Poser(1, { x: centre.x - 10, y: centre.y });
    await doigts.Poser(2, { x: centre.x + 10, y: centre.y });
    for (let d = 20; d <= 150; d += 10) {
      await doigts.Glisser(1, { x: centre.x - d, y: centre.y - d / 2 });
      await doigts.Glisser(2, { x: centre.x + d, y: centre.y + d / 2 });
    }
    await doigts.Lever(2);
    await doigts.Lever(1);
  }
  await attendre(300);
}

// A gamepad with the browsers' standard mapping, put in place of the browser's before the page loads;
// window.manetteVirtuelle(bouton, appuye) presses and releases its buttons.
const MANETTE_VIRTUELLE = `(() => {
  const boutons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const manette = { id: 'manette virtuelle', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                    axes: [0, 0, 0, 0], buttons: boutons };
  navigator.getGamepads = () => [manette, null, null, null];
  window.manetteVirtuelle = (bouton, appuye) => {
    boutons[bouton] = { pressed: appuye, touched: appuye, value: appuye ? 1 : 0 };
  };
})()`;
// The standard mapping's button for each key of the plans.
const BOUTON_MANETTE = { space: 0, rshift: 1, s: 2, m: 3, escape: 8, return: 9, up: 12, down: 13, left: 14, right: 15 };

// A copy of the built site in dossier, its page and its program marked with the version's name, its
// worker written again as the build writes it; returns the worker's cache name.
function Version(dossier, nom) {
  fs.rmSync(dossier, { recursive: true, force: true });
  fs.cpSync(path.join(dossiers.web, 'site'), dossier, { recursive: true });
  fs.appendFileSync(path.join(dossier, 'virelune.js'), `\nwindow.vireluneVersionEssai = '${nom}';\n`);
  const page = path.join(dossier, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<meta charset="utf-8">',
                                                      `<meta charset="utf-8"><meta name="version" content="${nom}">`));
  execFileSync('cmake', [`-DSITE=${dossier}`, `-DMODELE=${path.join(RACINE, 'web', 'service.js.in')}`, '-P',
                         path.join(RACINE, 'web', 'service.cmake')]);
  return /const CACHE = '([^']+)'/.exec(fs.readFileSync(path.join(dossier, 'service.js'), 'utf8'))[1];
}

// The versions of the page and of the program the tab runs, and the game reached play from the menu.
async function VerifierVisite(page, partie, attendue, moment) {
  const versions = await page.Evaluer("[document.querySelector('meta[name=version]').content, window.vireluneVersionEssai]");
  Verifier(versions[0] === versions[1] && (!attendue || versions[0] === attendue),
           `${moment} : page et programme de versions ${JSON.stringify(versions)}, attendu ${attendue || 'les mêmes'}`);
  const debut = (await partie.Etat()).prochaine;
  await partie.Jouer('0 press return\n10 press return\n30 end\n', debut);
  const etat = await partie.Etat();
  Verifier(etat.menu === false && etat.survol === 0, `${moment} : le jeu n'atteint pas le jeu : ${JSON.stringify(etat)}`);
  return versions[0];
}

const CACHES = "caches.keys().then((c) => JSON.stringify(c.filter((n) => n.startsWith('virelune-'))))";

const essais = {
  async tactilePaysage() { await JouerAuDoigt(PAYSAGE); },
  async tactilePortrait() { await JouerAuDoigt(PORTRAIT); },

  // A touch the browser cancels, and a page hidden while a finger holds forward, leave no key held.
  async tactileRelache() {
    await VerifierRelache((page, doigts) => doigts.Annuler(), 'toucher annulé');
    await VerifierRelache((page) => page.Evaluer(`Object.defineProperty(document, 'hidden', { value: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'))`), 'page cachée');
  },

  // A thumb sliding over the cross lets each arrow go as it reaches the next, through the centre too, and
  // a second finger holds jump meanwhile: the keyboard events the game receives say so.
  async tactileGlisse() {
    await AvecPage({ preparer: Telephone(PAYSAGE) }, '/', async (page) => {
      await OuvrirPartie(page);
      await page.Evaluer(`window.touchesRecues = [];
        for (const type of ['keydown', 'keyup']) document.addEventListener(type, (e) =>
          window.touchesRecues.push((type === 'keydown' ? '+' : '-') + e.code + (e.location === 2 ? ':droite' : '')));`);
      const doigts = new Doigts(page);
      const croix = await Centre(page, '#croix');
      await doigts.Poser(1, await Centre(page, BOUTON.up));
      await doigts.Glisser(1, await Centre(page, BOUTON.right));
      await doigts.Poser(2, await Centre(page, BOUTON.space));
      await doigts.Glisser(1, croix);
      await doigts.Glisser(1, await Centre(page, BOUTON.down));
      await doigts.Glisser(1, { x: croix.x - 300, y: croix.y - 20 });
      await doigts.Poser(3, await Centre(page, BOUTON.rshift));
      await doigts.Lever(2);
      await doigts.Lever(1);
      await doigts.Lever(3);
      // The fingers lifted together at the end may be released in any order.
      const recues = await page.Evaluer('window.touchesRecues');
      recues.push(...recues.splice(9).sort());
      const attendues = ['+ArrowUp', '-ArrowUp', '+ArrowRight', '+Space', '-ArrowRight', '+ArrowDown', '-ArrowDown',
                         '+ArrowLeft', '+ShiftRight:droite', '-ArrowLeft', '-ShiftRight:droite', '-Space'];
      Verifier(JSON.stringify(recues) === JSON.stringify(attendues), `touches reçues ${recues.join(' ')}, attendues ${attendues.join(' ')}`);
      SansErreur(page);
    });
  },

  // On a 4:3 tablet the picture leaves no room beside it: the controls lie over it, clear of the HUD.
  async tactileTablette() {
    for (const ecran of [{ largeur: 1024, hauteur: 768 }, { largeur: 768, hauteur: 1024 }]) {
      await AvecPage({ preparer: Telephone(ecran) }, '/', async (page) => {
        await VerifierDisposition(page, ecran);
        SansErreur(page);
      });
    }
  },

  // The full-screen button puts the page in full screen and asks for landscape, and a second tap leaves it.
  async pleinEcran() {
    const preparer = async (page) => {
      await Telephone(PORTRAIT)(page);
      await page.Envoyer('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
        const verrouiller = ScreenOrientation.prototype.lock;
        ScreenOrientation.prototype.lock = function (sens) { window.sensDemande = sens; return verrouiller.call(this, sens); };
      })()` });
    };
    await AvecPage({ preparer }, '/', async (page) => {
      const doigts = new Doigts(page);
      await doigts.Taper(1, await Centre(page, '#plein-ecran'));
      await page.Attendre("document.fullscreenElement === document.documentElement && window.sensDemande === 'landscape'",
                          10000, "pas de plein écran en paysage après l'appui");
      await doigts.Taper(1, await Centre(page, '#plein-ecran'));
      await page.Attendre('document.fullscreenElement === null', 10000, 'le second appui ne quitte pas le plein écran');
      SansErreur(page);
    });
  },

  // Nothing moves but the game, held either way.
  async tactileImmobile() {
    for (const ecran of [PAYSAGE, PORTRAIT]) {
      await AvecPage({ preparer: Telephone(ecran) }, '/', async (page) => {
        await OuvrirPartie(page);
        await page.Evaluer(`window.menusOuverts = 0;
          window.addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) ++window.menusOuverts; })`);
        await Toucher(page);
        const vue = await page.Evaluer(`({ x: scrollX, y: scrollY, echelle: visualViewport.scale,
          decalage: [visualViewport.offsetLeft, visualViewport.offsetTop], selection: String(getSelection()),
          menus: window.menusOuverts })`);
        Verifier(vue.x === 0 && vue.y === 0 && vue.echelle === 1 && vue.decalage[0] === 0 && vue.decalage[1] === 0 &&
                 vue.selection === '' && vue.menus === 0,
                 `${ecran.largeur} x ${ecran.hauteur} : la page a bougé : ${JSON.stringify(vue)}`);
        SansErreur(page);
      });
    }
  },

  // With mouse and keyboard, no on-screen control shows, even after a click and a key, and the keyboard
  // table stays under the game.
  async bureauSansCommandes() {
    await AvecPage({}, '/', async (page) => {
      await OuvrirPartie(page);
      const centre = await Centre(page, '#canvas');
      for (const type of ['mousePressed', 'mouseReleased']) {
        await page.Envoyer('Input.dispatchMouseEvent', { type, x: centre.x, y: centre.y, button: 'left', clickCount: 1 });
      }
      await page.Touche('return', 'press');
      const vue = await page.Evaluer(`({ tactile: document.documentElement.classList.contains('tactile'),
        commandes: document.querySelectorAll('#commandes *').length,
        montrees: [...document.querySelectorAll('#commandes *')].filter((e) => e.getClientRects().length).length,
        tableau: document.querySelector('table').getClientRects().length > 0,
        sousLeJeu: document.querySelector('table').getBoundingClientRect().top >=
                   document.getElementById('canvas').getBoundingClientRect().bottom })`);
      Verifier(vue.commandes > 0 && vue.montrees === 0 && !vue.tactile, `commandes montrées au bureau : ${JSON.stringify(vue)}`);
      Verifier(vue.tableau && vue.sousLeJeu, `le tableau des touches doit rester sous le jeu : ${JSON.stringify(vue)}`);
      SansErreur(page);
    });
  },

  // A laptop's touch screen: a fine pointer first, so no control, until the first touch shows them.
  async premierToucher() {
    await AvecPage({}, '/', async (page) => {
      const montrees = "document.getElementById('croix').getClientRects().length > 0";
      Verifier(await page.Evaluer("!matchMedia('(pointer: coarse)').matches") && !(await page.Evaluer(montrees)),
               'commandes montrées avant tout toucher');
      await new Doigts(page).Taper(1, await Centre(page, '#canvas'));
      await page.Attendre(montrees, 5000, 'le premier toucher ne montre pas les commandes');
      SansErreur(page);
    });
  },

  // The manifest parses with the game's name, full screen and landscape, and its icons (two for any use, one
// maskable) load at their size.
  async manifeste() {
    await AvecPage({}, '/', async (page) => {
      const { errors, data } = await page.Envoyer('Page.getAppManifest');
      Verifier(errors.length === 0 && data, `manifeste illisible : ${JSON.stringify(errors)}`);
      const manifeste = JSON.parse(data);
      Verifier(manifeste.name === 'Virelune' && manifeste.display === 'fullscreen' && manifeste.orientation === 'landscape',
               `manifeste : ${data}`);
      const tailles = manifeste.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
      Verifier(JSON.stringify(tailles) === '["192x192 any","512x512 any","512x512 maskable"]',
               `icônes : ${JSON.stringify(manifeste.icons)}`);
      for (const icone of manifeste.icons) {
        const taille = await page.Evaluer(`new Promise((ok) => { const image = new Image();
          image.onload = () => ok([image.naturalWidth, image.naturalHeight]); image.onerror = () => ok(null);
          image.src = new URL(${JSON.stringify(icone.src)}, document.querySelector('link[rel=manifest]').href).href; })`);
        Verifier(taille && `${taille[0]}x${taille[1]}` === icone.sizes, `${icone.src} : ${JSON.stringify(taille)}`);
      }
      SansErreur(page);
    });
  },

  // After the first visit the game starts with no network. A host caught between two builds changes
  // nothing; a new build served whole replaces the old cache, and the next visit runs it, offline too.
  async horsLigne() {
    const servi = path.join(dossiers.temporaire, 'servi');
    const cacheB = Version(path.join(dossiers.temporaire, 'B'), 'B');
    const cacheA = Version(servi, 'A');
    const adresseDuJeu = '/?horloge=simulee&passes=4';
    await AvecPage({ site: servi }, adresseDuJeu, async (page, navigateur, adresse) => {
      const Visiter = async (horsLigne) => {
        await page.Envoyer('Network.emulateNetworkConditions',
                           { offline: horsLigne, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        await page.Aller(adresse + adresseDuJeu);
        return OuvrirPartie(page);
      };
      await page.Envoyer('Network.enable');
      let partie = await OuvrirPartie(page);
      await page.Attendre(`navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active &&
        r.active.state === 'activated'))`, DELAI_PAGE, "le service worker ne s'installe pas");
      Verifier(await page.Evaluer(CACHES) === JSON.stringify([cacheA]), `cache après la première visite : ${await page.Evaluer(CACHES)}`);

      partie = await Visiter(true);
      Verifier(await page.Evaluer('navigator.serviceWorker.controller !== null'), 'page hors ligne sans service worker');
      await VerifierVisite(page, partie, 'A', 'hors ligne');

      // The new worker alone on the host, the rest still the old build: its installation fails.
      await page.Envoyer('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      fs.copyFileSync(path.join(dossiers.temporaire, 'B', 'service.js'), path.join(servi, 'service.js'));
      const etat = await page.Evaluer(`navigator.serviceWorker.getRegistration().then((r) => new Promise((fin) => {
        r.addEventListener('updatefound', () => {
          const nouveau = r.installing;
          nouveau.addEventListener('statechange', () => { if (nouveau.state !== 'installing') fin(nouveau.state); });
        });
        r.update().catch((e) => fin('update : ' + e.message));
      }))`);
      Verifier(etat === 'redundant', `un mélange de deux versions doit être refusé, état ${etat}`);
      Verifier(await page.Evaluer(CACHES) === JSON.stringify([cacheA]), `cache après le refus : ${await page.Evaluer(CACHES)}`);

      fs.cpSync(path.join(dossiers.temporaire, 'B'), servi, { recursive: true });
      partie = await Visiter(false);
      await VerifierVisite(page, partie, null, 'nouvelle version servie');
      await page.Attendre(`${CACHES}.then((c) => c === ${JSON.stringify(JSON.stringify([cacheB]))})`, DELAI_PAGE,
                          "la nouvelle version ne remplace pas l'ancienne");
      partie = await Visiter(true);
      await VerifierVisite(page, partie, 'B', 'visite suivante, hors ligne');
      SansErreur(page);
    });
  },

  // A virtual gamepad plays the small level.
  async manette() {
    const preparer = async (page) => {
      await page.Envoyer('Page.addScriptToEvaluateOnNewDocument', { source: MANETTE_VIRTUELLE });
      await RemplacerNiveau1(page, NIVEAU_TACTILE);
    };
    await AvecPage({ preparer }, '/?horloge=simulee&passes=4', async (page) => {
      const partie = await OuvrirPartie(page);
      // The pad is read once a pass: each change of a button is left one pass to be seen.
      await JouerLeNiveau(partie, async (touche, tenue) => {
        await page.Evaluer(`manetteVirtuelle(${BOUTON_MANETTE[touche]}, ${tenue})`);
        await partie.Jusqua((await partie.Etat()).prochaine + PAS);
      });
      SansErreur(page);
    });
  },
};

module.exports = { essais, Telephone, RemplacerNiveau1, Doigts, Centre, NIVEAU_TACTILE, BOUTON, PAYSAGE, PORTRAIT };
