// Browser tests of what reaches the player: every sound the page starts against the effects the rules ask
// for, the clock and the music across a hidden page, the way back after "Quitter", the frames against the
// desktop's in small tiles, and Lighthouse's scores.
'use strict';
const fs = require('fs');
const path = require('path');
const { PAS, DELAI_PAGE, dossiers, Verifier, Plan, AvecPage, SansErreur, OuvrirPartie } = require('./outils');
const { Telephone, RemplacerNiveau1, NIVEAU_TACTILE, PAYSAGE, PORTRAIT } = require('./mobile');

const NIVEAUX = [1, 2, 3, 4, 5, 6];

// Run in the page before its own scripts: every way it can start a sound is watched. An audio element counts
// once its play() has resolved, a Web Audio source once started; each start records the game's clock when it
// was asked for (the pass that played it) and the size of the file it plays, known from the bytes the page
// turned into the element's address or into the decoded buffer.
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
  function Moment() {
    try { return JSON.parse(UTF8ToString(Module._virelune_etat())).ticks; } catch (e) { return null; }
  }
  const jouer = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    const depart = { moyen: 'audio', ms: Moment(), taille: tailles.get(this.src), boucle: this.loop };
    const promesse = jouer.apply(this, arguments);
    Promise.resolve(promesse).then(() => window.vireluneDeparts.push(depart), () => {});
    return promesse;
  };
  const demarrer = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    window.vireluneDeparts.push({ moyen: 'webaudio', ms: Moment(), taille: taillesDecodees.get(this.buffer),
                                  boucle: this.loop });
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
  return new Set(demandes.map((d) => path.basename(d.fichier)));
}

// The tactile test level with a trap on the ball's first cell ahead, and without the box under the ball.
const NIVEAU_PIEGE = NIVEAU_TACTILE + '9 1 0 1 0 0 -1\n';
const NIVEAU_SANS_SOL = NIVEAU_TACTILE.replace('1 0 0 0 0 0 0\n', '');

// Games of the sound test besides the shipped levels' plans: how the ball bursts and falls. Return closes the
// menu, then ends the fly-over.
const PARTIES_PERDUES = [
  { nom: 'piège', niveau: NIVEAU_PIEGE, plan: '0 press return\n10 press return\n20 press up\n2000 end\n',
    attendus: ['depart_niveau.wav', 'creve.wav'] },
  { nom: 'chute', niveau: NIVEAU_SANS_SOL, plan: '0 press return\n10 press return\n6000 end\n',
    attendus: ['mort_par_chute.wav'] },
];

// Every effect of the shipped levels' solved plans (the fly-over ended by its key, a landing, each key, the
// exit opening, each level's end) and of two lost games (a burst, a fatal fall), played on simulated time in the
// game's page.
async function JouerLesNiveauxEnEcoutant() {
  const entendus = new Set();
  await AvecPage({ preparer: EcouterLesSons }, '/?horloge=simulee&passes=16', async (page) => {
    const partie = await OuvrirPartie(page);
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
      const partie = await OuvrirPartie(page);
      await partie.Jouer(plan, 0);
      const sons = await VerifierLesSons(page, nom);
      for (const attendu of attendus) Verifier(sons.has(attendu), `${nom} : ${attendu} attendu, entendus ${[...sons]}`);
      for (const fichier of sons) entendus.add(fichier);
      SansErreur(page);
    });
  }
  return entendus;
}

const essais = {
  async sons() {
    const entendus = await JouerLesNiveauxEnEcoutant();
    for (const attendu of ['depart_niveau.wav', 'rebond.wav', 'cle.wav', 'ouverture_sortie.wav', 'fin_niveau.wav',
                           'creve.wav', 'mort_par_chute.wav']) {
      Verifier(entendus.has(attendu), `${attendu} jamais entendu (entendus : ${[...entendus].join(', ')})`);
    }
  },
};

module.exports = { essais, EcouterLesSons };
