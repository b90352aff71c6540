// Browser tests of what reaches the player: every sound the page starts against the effects the rules ask
// for, the clock and the music across a hidden page, the way back after "Quitter", the frames against the
// desktop's in small tiles, and Lighthouse's scores.
'use strict';
const { execFile, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Servir } = require('./navigateur');
const {
  PAS, dossiers, Verifier, Plan, RejeuBureau, AvecPage, RejeuWeb, SansErreur, OuvrirPartie,
} = require('./outils');
const tuiles = require('../../tests/support/tuiles');
const { Telephone, RemplacerNiveau1, Doigts, Centre, NIVEAU_TACTILE, PAYSAGE, PORTRAIT } = require('./mobile');

const NIVEAUX = [1, 2, 3, 4, 5, 6];

// Run in the page before its own scripts: every way it can start a sound is watched. An audio element counts
// once its play() has resolved, a Web Audio source once started; each start records its rank among the sounds
// asked for, the game's clock then (the pass that played it; none in the replay page) and the size of the file
// it plays, known from the bytes the page turned into the element's address or into the decoded buffer.
const ECOUTE_DES_SONS = `(() => {
  const tailles = new Map();
  const creerAdresse = URL.createObjectURL;
  URL.createObjectURL = function (objet) {
    const adresse = creerAdresse.apply(this, arguments);
    if (objet && objet.size !== undefined) tailles.set(adresse, objet.size);
    return adresse;
  };
  const taillesDecodees = new WeakMap();
  const decoder = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (donnees, succes, echec) {
    const taille = donnees.byteLength;
    const marquer = (tampon) => { if (tampon) taillesDecodees.set(tampon, taille); return tampon; };
    const promesse = decoder.call(this, donnees, succes && ((t) => succes(marquer(t))), echec);
    return promesse && promesse.then ? promesse.then(marquer) : promesse;
  };
  window.vireluneDeparts = [];
  let appels = 0;  // the sounds asked of the browser so far, in order
  function Moment() {
    try { return JSON.parse(UTF8ToString(Module._virelune_etat())).ticks; } catch (e) { return null; }
  }
  const jouer = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    const depart = { moyen: 'audio', ordre: appels++, ms: Moment(), taille: tailles.get(this.src), boucle: this.loop };
    const promesse = jouer.apply(this, arguments);
    Promise.resolve(promesse).then(() => window.vireluneDeparts.push(depart), () => {});
    return promesse;
  };
  const demarrer = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    window.vireluneDeparts.push({ moyen: 'webaudio', ordre: appels++, ms: Moment(),
                                  taille: taillesDecodees.get(this.buffer), boucle: this.loop });
    return demarrer.apply(this, arguments);
  };
})()`;

async function EcouterLesSons(page) {
  await page.Envoyer('Page.addScriptToEvaluateOnNewDocument', { source: ECOUTE_DES_SONS });
}

// The effects the rules asked for, each with its file's size in the page's files: [{ ms, fichier, taille }].
async function SonsDemandes(page) {
  return page.Evaluer(`JSON.parse(UTF8ToString(Module._virelune_sons_demandes())).map((s) =>
    ({ ms: s.ms, fichier: s.fichier, taille: FS.stat('/' + s.fichier).size }))`);
}

// The game page once its sounds have come too: they download behind the menu, and the game plays an effect
// that is not there yet as silence.
async function OuvrirPartieEntendue(page) {
  const partie = await OuvrirPartie(page);
  await page.Attendre('window.vireluneFichiersCharges === true', 60000, 'les sons du jeu ne sont pas arrivés');
  return partie;
}

// An effect's name, whatever the file's format: the browser's build ships the effects as Ogg Vorbis where
// the desktop has WAV files.
function NomDEffet(fichier) {
  return path.parse(fichier).name;
}

// The file of a desktop effect in the page's files.
function FichierDuNavigateur(fichier) {
  return fichier.replace(/\.wav$/, '.ogg');
}

// Each effect asked for started once, in the pass that asked for it, from its own file, and nothing else
// started: no sound without a request, none twice. Returns the files heard.
async function VerifierLesSons(page, quoi) {
  const demandes = await SonsDemandes(page);
  // A play() resolves a moment after the pass that called it: the last ones are waited for.
  await page.Attendre(`window.vireluneDeparts.length >= ${demandes.length}`, 10000,
                      `${quoi} : ${demandes.length} sons demandés, moins ont démarré`);
  await new Promise((r) => setTimeout(r, 300));
  const departs = await page.Evaluer('window.vireluneDeparts');
  const restants = departs.slice();
  for (const demande of demandes) {
    const i = restants.findIndex((d) => d.ms === demande.ms && d.taille === demande.taille);
    Verifier(i >= 0, `${quoi} : ${demande.fichier} demandé à ${demande.ms} ms n'a pas démarré à ce moment ` +
                     `(départs : ${JSON.stringify(departs)})`);
    restants.splice(i, 1);
  }
  Verifier(restants.length === 0, `${quoi} : sons démarrés sans demande : ${JSON.stringify(restants)}`);
  return new Set(demandes.map((d) => NomDEffet(d.fichier)));
}

// Return closes the menu, return again ends the fly-over; then the small level's moves, as the phone tests play
// them: three taps forward take the key (which opens the only exit), forward held with a tap on jump crosses
// the gap to the exit.
const DEPART = '0 press return\n10 press return\n';
const JUSQU_A_LA_CLE = DEPART + '20 press up\n420 press up\n820 press up\n';
const JUSQU_A_LA_SORTIE = JUSQU_A_LA_CLE + '1220 down up\n1320 press space\n1920 up up\n';

// The tactile test level with a trap on the ball's first cell ahead, and without the box under the ball.
const NIVEAU_PIEGE = NIVEAU_TACTILE + '9 1 0 1 0 0 -1\n';
const NIVEAU_SANS_SOL = NIVEAU_TACTILE.replace('1 0 0 0 0 0 0\n', '');

// Games of the sound test besides the shipped levels' plans: how the ball bursts and falls.
const PARTIES_PERDUES = [
  { nom: 'piège', niveau: NIVEAU_PIEGE, plan: DEPART + '20 press up\n2000 end\n',
    attendus: ['depart_niveau', 'creve'] },
  { nom: 'chute', niveau: NIVEAU_SANS_SOL, plan: DEPART + '6000 end\n',
    attendus: ['mort_par_chute'] },
];

// Every effect of the shipped levels' solved plans (the fly-over ended by its key, a landing, each key, the
// exit opening, each level's end) and of two lost games (a burst, a fatal fall), played on simulated time in the
// game's page.
async function JouerLesNiveauxEnEcoutant() {
  const entendus = new Set();
  await AvecPage({ preparer: EcouterLesSons }, '/?horloge=simulee&passes=16', async (page) => {
    const partie = await OuvrirPartieEntendue(page);
    let debut = 0;
    for (const niveau of NIVEAUX) {
      const fin = await partie.Jouer(Plan(niveau), debut);
      Verifier((await partie.Etat()).gagne === true, `niveau ${niveau} pas gagné avec son plan`);
      await page.Touche('return', 'press');
      debut = fin;
    }
    await partie.Jusqua(debut + PAS);
    for (const fichier of await VerifierLesSons(page, 'les six niveaux')) entendus.add(fichier);
    SansErreur(page);
  });
  for (const { nom, niveau, plan, attendus } of PARTIES_PERDUES) {
    await AvecPage({ preparer: async (page) => { await EcouterLesSons(page); await RemplacerNiveau1(page, niveau); } },
                   '/?horloge=simulee&passes=16', async (page) => {
      const partie = await OuvrirPartieEntendue(page);
      await partie.Jouer(plan, 0);
      const sons = await VerifierLesSons(page, nom);
      for (const attendu of attendus) Verifier(sons.has(attendu), `${nom} : ${attendu} attendu, entendus ${[...sons]}`);
      for (const fichier of sons) entendus.add(fichier);
      SansErreur(page);
    });
  }
  return entendus;
}

// The two layouts a player meets: the desktop page, and a phone held sideways with its on-screen controls.
const DISPOSITIONS = [
  { nom: 'bureau', preparer: undefined },
  { nom: 'téléphone', preparer: Telephone(PAYSAGE) },
];

// The page hidden or shown again as the browser does when the player switches tab or app: its visibility
// changes and it hears of it.
function Visibilite(page, cachee) {
  return page.Evaluer(`(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${cachee} });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${cachee ? 'hidden' : 'visible'}' });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

// The audio element last started in a loop, the music, and whether it plays now: null before any.
const MUSIQUE = `(() => { const m = window.vireluneElements.filter((e) => e.loop);
  return m.length ? { joue: !m[m.length - 1].paused } : null; })()`;

// Run before the page's scripts: every audio element the page starts is kept, to see whether it plays.
const ECOUTE_DE_LA_MUSIQUE = `(() => {
  window.vireluneElements = [];
  const jouer = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    if (!window.vireluneElements.includes(this)) window.vireluneElements.push(this);
    return jouer.apply(this, arguments);
  };
})()`;

async function MusiqueJoue(page) {
  const musique = await page.Evaluer(MUSIQUE);
  return musique !== null && musique.joue;
}

// Ten seconds hidden in the middle of a level, the countdown running and the music on (then off): nothing of
// that time is played, the music pauses and comes back only if it was on.
async function CacherEnJouant(disposition) {
  const preparer = async (page) => {
    if (disposition.preparer) await disposition.preparer(page);
    await page.Envoyer('Page.addScriptToEvaluateOnNewDocument', { source: ECOUTE_DE_LA_MUSIQUE });
  };
  await AvecPage({ preparer }, '/?horloge=simulee&passes=16', async (page) => {
    const partie = await OuvrirPartieEntendue(page);
    await partie.Jouer('0 press return\n10 press return\n20 press m\n1000 end\n', 0);
    const avant = await partie.Etat();
    const quoi = `${disposition.nom}`;
    Verifier(avant.chrono < 1 && avant.chrono > 0.9 && avant.musique, `${quoi} : chrono parti et musique attendus : ${JSON.stringify(avant)}`);
    Verifier(await MusiqueJoue(page), `${quoi} : la musique ne joue pas avant de cacher la page`);
    await Visibilite(page, true);
    await partie.Jusqua(avant.prochaine + 10000);
    const cachee = await partie.Etat();
    Verifier(cachee.retenue && cachee.ticks === avant.ticks && cachee.chrono === avant.chrono,
             `${quoi} : l'horloge avance page cachée : avant ${JSON.stringify(avant)}, cachée ${JSON.stringify(cachee)}`);
    Verifier(!(await MusiqueJoue(page)) && cachee.musiqueEnPause, `${quoi} : la musique joue page cachée`);
    await Visibilite(page, false);
    await partie.Jusqua(cachee.prochaine + 500);
    const revenue = await partie.Etat();
    // The clock takes up where it stopped: 500 ms later by the game's clock, and the countdown as much less.
    Verifier(!revenue.retenue && revenue.ticks === avant.ticks + 500,
             `${quoi} : l'horloge ne reprend pas où elle s'était arrêtée : avant ${JSON.stringify(avant)}, après ${JSON.stringify(revenue)}`);
    const attendu = avant.chrono - 500 / 30000;
    Verifier(Math.abs(revenue.chrono - attendu) < PAS / 30000 + 1e-6,
             `${quoi} : le compte à rebours a perdu le temps caché : ${revenue.chrono}, attendu ${attendu}`);
    await page.Attendre(`${MUSIQUE}.joue`, 5000, `${quoi} : la musique ne revient pas avec la page`);
    Verifier(!revenue.musiqueEnPause, `${quoi} : la musique reste en pause`);
    // Music off, hidden and shown again: it stays off.
    await page.Touche('m', 'press');
    await partie.Jusqua(revenue.prochaine + 2 * PAS);
    await Visibilite(page, true);
    await Visibilite(page, false);
    await partie.Jusqua(revenue.prochaine + 200);
    await new Promise((r) => setTimeout(r, 300));
    Verifier(!(await MusiqueJoue(page)) && !(await partie.Etat()).musique, `${quoi} : la musique coupée revient avec la page`);
    SansErreur(page);
  });
}

// "Quitter" chosen in the opening menu (up wraps round to it, then return): the game ends, the page says so and
// offers to play again; the offer, tapped or clicked, starts a new game. The tab's title stays the page's.
async function QuitterPuisRejouer(disposition) {
  await AvecPage({ preparer: disposition.preparer }, '/?horloge=simulee&passes=4', async (page) => {
    const quoi = disposition.nom;
    let partie = await OuvrirPartie(page);
    await partie.Jusqua(5 * PAS);
    Verifier(await page.Evaluer('document.title') === 'Virelune', `${quoi} : titre ${await page.Evaluer('document.title')}`);
    await page.Touche('up', 'press');
    await partie.Jusqua(7 * PAS);
    await page.Touche('return', 'press');
    await page.Evaluer(`Module._virelune_avancer(${4 * PAS})`);
    await page.Attendre('window.vireluneCodeDeSortie === 0', 10000, `${quoi} : « Quitter » ne termine pas le jeu`);
    const message = await page.Evaluer(`(() => { const m = document.getElementById('message'), b = document.getElementById('rejouer');
      const r = b.getBoundingClientRect();
      return { texte: m.textContent, visible: getComputedStyle(m).display !== 'none',
               dessus: document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === b,
               focus: document.activeElement === b }; })()`);
    Verifier(message.visible && /Partie terminée/.test(message.texte) && message.dessus && message.focus,
             `${quoi} : pas d'offre de rejouer visible et à portée : ${JSON.stringify(message)}`);
    const centre = await Centre(page, '#rejouer');
    const recharge = new Promise((resoudre) => page.navigateur.ecouteurs.push((m) => {
      if (m.sessionId === page.session && m.method === 'Page.loadEventFired') resoudre();
    }));
    if (disposition.preparer) {
      await new Doigts(page).Taper(0, centre);
    } else {
      for (const type of ['mousePressed', 'mouseReleased']) {
        await page.Envoyer('Input.dispatchMouseEvent', { type, x: centre.x, y: centre.y, button: 'left', clickCount: 1 });
      }
    }
    await recharge;
    partie = await OuvrirPartie(page);
    await partie.Jusqua(2 * PAS);
    const etat = await partie.Etat();
    Verifier(etat.menu === true && etat.niveau === 1, `${quoi} : Rejouer ne relance pas le jeu : ${JSON.stringify(etat)}`);
    Verifier(await page.Evaluer('document.title') === 'Virelune', `${quoi} : titre ${await page.Evaluer('document.title')}`);
    SansErreur(page);
  });
}

// Lighthouse's mobile preset (its default) on the built site, served on 127.0.0.1: its four scores, 0 to 100.
async function Lighthouse() {
  const serveur = await Servir({ '/': path.join(dossiers.web, 'site') });
  const rapport = path.join(dossiers.temporaire, 'lighthouse.json');
  const outil = path.join(__dirname, 'node_modules', '.bin', 'lighthouse');
  const drapeaux = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) drapeaux.push('--no-sandbox');
  try {
    await new Promise((resoudre, rejeter) => {
      execFile(outil, [`${serveur.adresse}/`, '--quiet', '--output=json', `--output-path=${rapport}`,
                       `--chrome-flags=${drapeaux.join(' ')}`],
               { env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || 'chromium' }, timeout: 300000 },
               (erreur, sortie, erreurs) => (erreur ? rejeter(new Error(`lighthouse : ${erreur.message}\n${erreurs}`)) : resoudre()));
    });
  } finally {
    serveur.fermer();
  }
  const resultat = JSON.parse(fs.readFileSync(rapport, 'utf8'));
  const scores = {};
  for (const [nom, categorie] of Object.entries(resultat.categories)) scores[nom] = Math.round(100 * categorie.score);
  const echoues = Object.values(resultat.audits).filter((a) => a.score !== null && a.score < 1 &&
    ['binary', 'numeric'].includes(a.scoreDisplayMode)).map((a) => a.id);
  return { scores, echoues };
}

// Each on-screen control's text against what lies behind it, at rest and held: its own fill (and that of the
// control it sits in) over the picture at its brightest and at its darkest, by WCAG's contrast ratio; and each
// control's accessible name. Returns [{ nom, contraste, nomAccessible }].
const CONTRASTES = `(() => {
  const rvba = (c) => { const v = /rgba?\\(([^)]*)\\)/.exec(c)[1].split(',').map(Number); return v.length === 4 ? v : [...v, 1]; };
  const lineaire = (v) => { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
  const luminance = (c) => 0.2126 * lineaire(c[0]) + 0.7152 * lineaire(c[1]) + 0.0722 * lineaire(c[2]);
  const poser = (dessous, couleur) => dessous.map((v, i) => couleur[3] * couleur[i] + (1 - couleur[3]) * v);
  const commandes = document.getElementById('commandes');
  function Fond(element, image) {
    const chaine = [];
    for (let e = element; e && e !== commandes; e = e.parentElement) chaine.unshift(e);
    return chaine.reduce((c, e) => poser(c, rvba(getComputedStyle(e).backgroundColor)), image);
  }
  function Pire(element) {
    let pire = Infinity;
    for (const image of [[255, 255, 255], [0, 0, 0]]) {
      const fond = Fond(element, image);
      const texte = poser(fond, rvba(getComputedStyle(element).color));
      const [a, b] = [luminance(fond), luminance(texte)].sort((x, y) => y - x);
      pire = Math.min(pire, (a + 0.05) / (b + 0.05));
    }
    return pire;
  }
  return [...document.querySelectorAll('#boutons .commande, .fleche')].map((e) => {
    const repos = Pire(e);
    e.classList.add('tenue');
    const tenue = Pire(e);
    e.classList.remove('tenue');
    return { nom: e.dataset.touche || e.id || e.className, contraste: Math.min(repos, tenue),
             nomAccessible: e.getAttribute('aria-label') || e.textContent };
  });
})()`;

const ECRANS = [PAYSAGE, PORTRAIT, { largeur: 1024, hauteur: 768 }, { largeur: 768, hauteur: 1024 }];

// How a game ended, as the replay tool prints it: the engine's FIN_AUCUNE, FIN_CREVE, FIN_TEMPS and FIN_CHUTE.
const FIN = { aucune: 0, creve: 1, temps: 2, chute: 3 };

// The moments compared: the level (a shipped one's number, or a level's text played as level 1), the plan up
// to the frame, the frame step when not the tool's, and what the replay's end state must show (so that each
// frame shows what its name says).
const MOMENTS = [
  { nom: 'menu', niveau: 1, plan: '500 end\n', fin: { menu: true } },
  { nom: 'survol', niveau: 1, plan: '0 press return\n1500 end\n', fin: { menu: false } },
  { nom: 'hud', niveau: 1, plan: DEPART + '20 press up\n1000 end\n', fin: { menu: false, causeFin: FIN.aucune } },
  { nom: 'cle-et-etincelles', texte: NIVEAU_TACTILE, plan: JUSQU_A_LA_CLE + '1250 end\n', fin: { nbClesPrises: 1 } },
  { nom: 'survol-sortie-ouverte', texte: NIVEAU_TACTILE, plan: JUSQU_A_LA_CLE + '1300 press s\n2500 end\n',
    fin: { nbClesPrises: 1 } },
  { nom: 'gagne', texte: NIVEAU_TACTILE, plan: JUSQU_A_LA_SORTIE + '3500 end\n', fin: { gagne: true } },
  { nom: 'piege-pointes', texte: NIVEAU_PIEGE, plan: DEPART + '20 press up\n300 end\n', fin: { causeFin: FIN.creve } },
  { nom: 'piege-crevaison', texte: NIVEAU_PIEGE, plan: DEPART + '20 press up\n900 end\n', fin: { causeFin: FIN.creve } },
  { nom: 'chute', texte: NIVEAU_SANS_SOL, plan: DEPART + '5000 end\n', fin: { causeFin: FIN.chute } },
  // At 100 ms a frame: the countdown's 30 seconds in a few hundred frames.
  { nom: 'temps-ecoule', niveau: 1, plan: '0 press return\n100 press return\n31000 end\n', pas: 100,
    fin: { causeFin: FIN.temps } },
];

// The share of one 16-pixel tile's pixels the two renderers may differ by. Matching frames differ by at most
// 13.3 %, in the tiles of the HUD's score digits, whose font texture the two filter apart; the exit drawn
// without its star atlas gave 20.7 % in the level's opening menu, 34 % in play and 70 % to 96 % where the
// exit is near, with under 0.35 % of the whole frame.
const TUILE_MAX = 0.18;
// And of the whole frame: matching ones differ by at most 0.21 %.
const IMAGE_MAX = 0.01;

// The desktop's and the page's frame of one moment, compared in 16-pixel tiles. The two sides rasterise with
// different software renderers (Mesa's llvmpipe, SwiftShader), which pick other mipmap levels where the camera
// grazes box tops and round edges and translucent texels apart by a few levels: a pixel differs past 25 of
// 255 on a channel (the tile comparator's own threshold).
async function ComparerUnMoment(moment) {
  const niveau = moment.niveau || 1;
  const bureau = path.join(dossiers.temporaire, `bureau-${moment.nom}.png`);
  const web = path.join(dossiers.temporaire, `web-${moment.nom}.png`);
  const autre = { texte: moment.texte, pas: moment.pas };
  const finBureau = JSON.parse(RejeuBureau(niveau, moment.plan, bureau, autre));
  let finWeb;
  await AvecPage({}, '/essais/rejeu.html', async (page) => {
    finWeb = JSON.parse(await RejeuWeb(page, niveau, moment.plan, autre));
    fs.writeFileSync(web, await page.Capturer());
    SansErreur(page);
  });
  Verifier(JSON.stringify(finBureau) === JSON.stringify(finWeb),
           `${moment.nom} : fins différentes, bureau ${JSON.stringify(finBureau)}, web ${JSON.stringify(finWeb)}`);
  return { fin: finBureau, comparaison: tuiles.Comparer(tuiles.LireImage(bureau), tuiles.LireImage(web)), bureau, web };
}

// The rows of the engine tests' table that name their effects, as the desktop's table program prints them.
function RangeesDuTableau() {
  return JSON.parse(execFileSync(path.join(dossiers.bureau, 'tests', 'virelune-tableau-parties'), { encoding: 'utf8' }));
}

// One row replayed in the replay page: the effects it names start there, by their files, in their order (or
// as many times each). The page plays a whole game in one call, so the moments are the six levels' test's.
async function RejouerUneRangee(rangee) {
  await AvecPage({ preparer: EcouterLesSons }, '/essais/rejeu.html', async (page) => {
    await RejeuWeb(page, rangee.numero, rangee.script, { texte: rangee.niveau, pas: rangee.pas });
    const fichiers = [...new Set([...(rangee.sons || []), ...(rangee.sonsJoues || []).map(([f]) => f)])];
    const tailles = await page.Evaluer(
      `(${JSON.stringify(fichiers.map(FichierDuNavigateur))}).map((f) => FS.stat('/' + f).size)`);
    const taille = new Map(fichiers.map((f, i) => [f, tailles[i]]));
    const attendus = rangee.sons ? rangee.sons.length : rangee.sonsJoues.reduce((n, [, fois]) => n + fois, 0);
    await page.Attendre(`window.vireluneDeparts.length >= ${attendus}`, 10000,
                        `${rangee.nom} : moins de ${attendus} sons ont démarré`);
    await new Promise((r) => setTimeout(r, 300));
    const departs = (await page.Evaluer('window.vireluneDeparts')).sort((a, b) => a.ordre - b.ordre);
    const entendus = JSON.stringify(departs.map((d) => d.taille));
    if (rangee.sons) {
      Verifier(entendus === JSON.stringify(rangee.sons.map((f) => taille.get(f))),
               `${rangee.nom} : démarrés (tailles) ${entendus}, attendus ${rangee.sons.join(', ')}`);
    }
    for (const [fichier, fois] of rangee.sonsJoues || []) {
      const n = departs.filter((d) => d.taille === taille.get(fichier)).length;
      Verifier(n === fois, `${rangee.nom} : ${fichier} démarré ${n} fois, attendu ${fois} (${entendus})`);
    }
    SansErreur(page);
  });
}

const essais = {
  // The rows of the engine tests' table that name their effects, replayed in the page.
  async sonsDuTableau() {
    const rangees = RangeesDuTableau();
    Verifier(rangees.length > 0, 'aucune rangée du tableau ne nomme ses sons');
    for (const rangee of rangees) await RejouerUneRangee(rangee);
  },


  // The desktop's and the page's frames at the moments above, tile by tile.
  async imagesEnTuiles() {
    for (const moment of MOMENTS) {
      const { fin, comparaison, bureau, web } = await ComparerUnMoment(moment);
      console.log(`  ${moment.nom} : ${tuiles.Resume(comparaison)}`);
      for (const [champ, valeur] of Object.entries(moment.fin)) {
        Verifier(fin[champ] === valeur, `${moment.nom} : ${champ} ${fin[champ]}, attendu ${valeur} (${JSON.stringify(fin)})`);
      }
      if (comparaison.pire.part > TUILE_MAX || comparaison.part > IMAGE_MAX) {
        const carte = path.join(dossiers.temporaire, `carte-${moment.nom}.png`);
        fs.writeFileSync(carte, tuiles.EcrirePng(tuiles.Carte(tuiles.LireImage(bureau), tuiles.LireImage(web))));
        Verifier(false, `${moment.nom} : ${tuiles.Resume(comparaison)} (${bureau}, ${web}, ${carte})`);
      }
    }
  },

  // On every phone and tablet layout the controls' text keeps 4.5:1 over any picture and each control has a name
  // of its own without break points; the desktop page opens unscrolled, names its canvas, and the wheel over
  // the canvas scrolls to the key table.
  async accessibilite() {
    for (const ecran of ECRANS) {
      await AvecPage({ preparer: Telephone(ecran) }, '/', async (page) => {
        const quoi = `${ecran.largeur} x ${ecran.hauteur}`;
        const commandes = await page.Evaluer(CONTRASTES);
        Verifier(commandes.length === 11, `${quoi} : ${commandes.length} commandes`);
        for (const c of commandes) {
          Verifier(c.contraste >= 4.5, `${quoi} : ${c.nom} à ${c.contraste.toFixed(2)}:1`);
          Verifier(/\S/.test(c.nomAccessible) && !/\u00ad/.test(c.nomAccessible), `${quoi} : ${c.nom} nommé « ${c.nomAccessible} »`);
        }
        Verifier(new Set(commandes.map((c) => c.nomAccessible)).size === commandes.length,
                 `${quoi} : deux commandes du même nom : ${commandes.map((c) => c.nomAccessible)}`);
        SansErreur(page);
      });
    }
    // A wide window, where the picture takes the height under the title.
    const large = async (page) => {
      await page.Envoyer('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
    };
    await AvecPage({ preparer: large }, '/', async (page) => {
      await OuvrirPartie(page);
      await new Promise((r) => setTimeout(r, 500));
      const etat = await page.Evaluer(`({ defilement: scrollY, nom: document.getElementById('canvas').getAttribute('aria-label'),
        focus: document.activeElement.id })`);
      Verifier(etat.defilement === 0 && etat.nom && etat.focus === 'canvas', `page de bureau : ${JSON.stringify(etat)}`);
      const centre = await Centre(page, '#canvas');
      await page.Envoyer('Input.dispatchMouseEvent', { type: 'mouseWheel', x: centre.x, y: centre.y, deltaX: 0, deltaY: 400 });
      await page.Attendre('scrollY > 0', 5000, 'la molette sur le canvas ne fait pas défiler la page');
      SansErreur(page);
    });
  },

  // Accessibility 100 and best practices at least 95; the four scores are printed (performance measures a
  // software renderer on a shared machine, and is the first-visit work's to raise).
  async lighthouse() {
    const { scores, echoues } = await Lighthouse();
    console.log(`  Lighthouse (mobile) : ${JSON.stringify(scores)} ; audits en dessous du maximum : ${echoues.join(', ')}`);
    Verifier(scores.accessibility === 100, `accessibilité ${scores.accessibility} < 100 (${echoues.join(', ')})`);
    Verifier(scores['best-practices'] >= 95, `bonnes pratiques ${scores['best-practices']} < 95 (${echoues.join(', ')})`);
  },

  async pageCachee() {
    for (const disposition of DISPOSITIONS) await CacherEnJouant(disposition);
  },

  async quitterPuisRejouer() {
    for (const disposition of DISPOSITIONS) await QuitterPuisRejouer(disposition);
  },

  // Each effect the rules ask for starts in the page, at its moment, and no other sound does; every kind of
  // effect the rules play is heard at least once.
  async sons() {
    const entendus = await JouerLesNiveauxEnEcoutant();
    for (const attendu of ['depart_niveau', 'rebond', 'cle', 'ouverture_sortie', 'fin_niveau', 'creve',
                           'mort_par_chute']) {
      Verifier(entendus.has(attendu), `${attendu} jamais entendu (entendus : ${[...entendus].join(', ')})`);
    }
  },
};

module.exports = { essais, EcouterLesSons };
