// Benchmark of the web version in headless Chromium with no frame cap: download size, the first frame's
// timeline after the page's load event, and per level, in one run and in turn, the page's frames per
// second, the main thread's milliseconds per frame, the renderer's processor milliseconds per frame, and
// the desktop build's frames per second on the same frames; the floor page's rate beside them.
// node web/essais/banc.js [--court] WEB_BUILD_FOLDER DESKTOP_BUILD_FOLDER [REFERENCE_WEB_BUILD_FOLDER]
//   (under xvfb-run, for the desktop programs). The reference is another web build measured in the same
//   run, page for page (the build before a change). --court measures a short moment on the first two
//   levels: every figure produced, none judged. Exit code 1, with no JSON line, when a figure is missing.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Navigateur, Servir } = require('./navigateur');
const { dossiers, Configurer, Verifier, Plan, Bureau, OuvrirPartie, DELAI_PAGE, Telechargement } = require('./outils');

const court = process.argv[2] === '--court';
const [dossierWeb, dossierBureau, dossierReference] = process.argv.slice(court ? 3 : 2);
Configurer(dossierWeb || '', dossierBureau || '');
const REGLAGES = court ? { duree: 600, chauffe: 200, niveaux: 2, chargements: 1 }
                       : { duree: 3000, chauffe: 500, niveaux: 6, chargements: 3 };
const FICHIERS_SITE = ['index.html', 'virelune.js', 'virelune.wasm', 'virelune.data'];
const TOPS_PAR_SECONDE = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
const OBJECTIFS = { webSurBureau: 0.8, rendu: 0.5, filPrincipalMs: 1.5, premiereImageMs: 1000, telechargementMo: 3 };

// The builds measured: the one under test, then the reference if given; each served under its own prefix.
const versions = [{ nom: 'web', dossier: dossiers.web, prefixe: '/nouvelle/' }];
if (dossierReference) {
  versions.push({ nom: 'référence', dossier: path.resolve(dossierReference), prefixe: '/reference/' });
}

const Pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A process's /proc/PID/stat fields after the command's name in parentheses (field 3 on), or null once gone.
function Stat(pid) {
  try {
    const ligne = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return ligne.slice(ligne.lastIndexOf(')') + 2).split(' ');
  } catch (e) {
    return null;
  }
}

// Processor time (user and system), in ms, of this Chromium's processes of one type, which descend from the
// browser through its zygotes (other browsers on the machine have their own): 'gpu-process' runs the
// renderer (SwiftShader); 'renderer' adds up the pages' processes, of which only the page in front works.
// filPrincipal: only each process's main thread (its task of the same number), where a page runs its script.
function ProcesseurMs(navigateur, type, filPrincipal = false) {
  const parents = new Map();
  const choisis = [];
  // Chromium rewrites its command lines with spaces between the arguments, or keeps the NUL bytes.
  const motif = new RegExp(`--type=${type}(\\s|\\0|$)`);
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    const champs = Stat(pid);
    if (champs === null) continue;
    parents.set(Number(pid), Number(champs[1]));  // field 4: the parent
    try {
      if (motif.test(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'))) choisis.push(Number(pid));
    } catch (e) { /* gone since the listing */ }
  }
  const Descend = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) || 0) if (p === navigateur.processus.pid) return true;
    return false;
  };
  let ms = 0;
  let trouves = 0;
  for (const pid of choisis.filter(Descend)) {
    const champs = Stat(filPrincipal ? `${pid}/task/${pid}` : pid);
    if (champs === null) continue;
    ms += (Number(champs[11]) + Number(champs[12])) * 1000 / TOPS_PAR_SECONDE;  // fields 14 and 15: ticks
    ++trouves;
  }
  if (trouves === 0) throw new Error(`pas de processus ${type} de ce Chromium dans /proc`);
  return ms;
}

// The time spent in each main-loop pass (the game's pass, the GL emulation and the WebGL calls), added up.
const SONDE = `(() => {
  if (window.vireluneSonde) return;
  window.vireluneSonde = true;
  window.vireluneMsPasses = 0;
  let debut = 0;
  const suite = Module.postMainLoop;
  Module.preMainLoop = () => { debut = performance.now(); };
  Module.postMainLoop = function () {
    window.vireluneMsPasses += performance.now() - debut;
    if (suite) suite.apply(this, arguments);
  };
})()`;
const RELEVE = '[window.vireluneImages || 0, window.vireluneMsPasses || 0, performance.now()]';

// The tab in front (others get no display frames), a warm-up, then over the measure: frames per second, the
// main thread's wall-clock ms per frame in the passes, and the processor ms per frame of the GPU process and
// of the page's main thread. The processor times hold under load, when the wall clock also counts the waits
// for a processor.
async function Mesurer(navigateur, page) {
  await page.Envoyer('Page.bringToFront');
  await page.Evaluer(SONDE);
  await Pause(REGLAGES.chauffe);
  const avant = await page.Evaluer(RELEVE);
  const gpuAvant = ProcesseurMs(navigateur, 'gpu-process');
  const filAvant = ProcesseurMs(navigateur, 'renderer', true);
  await Pause(REGLAGES.duree);
  const apres = await page.Evaluer(RELEVE);
  const gpu = ProcesseurMs(navigateur, 'gpu-process') - gpuAvant;
  const filProcesseur = ProcesseurMs(navigateur, 'renderer', true) - filAvant;
  const images = apres[0] - avant[0];
  return { ips: images * 1000 / (apres[2] - avant[2]), filMs: (apres[1] - avant[1]) / images, gpuMs: gpu / images,
           filCpuMs: filProcesseur / images };
}

// The desktop build on the same level and frames (won by the same plan, then drawn on).
function CadenceBureau(niveau) {
  const plan = path.join(dossiers.temporaire, `plan-${niveau}.txt`);
  fs.writeFileSync(plan, Plan(niveau));
  const sortie = Bureau('virelune-bench-jeu', ['cadence', String(niveau), plan, String(REGLAGES.duree)]);
  const ips = /images_par_seconde ([\d.]+)/.exec(sortie);
  const cpu = /cpu_ms_par_image ([\d.]+)/.exec(sortie);
  Verifier(ips && cpu, `virelune-bench-jeu cadence ${niveau} : ${sortie}`);
  return { ips: Number(ips[1]), cpuMs: Number(cpu[1]) };
}

// One load of the game page: from the page's load event to the data received, the runtime started and the
// first frame drawn (ms; the runtime's start only where the page marks it).
async function PremiereImage(navigateur, version) {
  const page = await navigateur.OuvrirPage(serveur.adresse + version.prefixe);
  await page.Attendre('window.virelunePremiereImage !== undefined && window.vireluneChargee !== undefined',
                      DELAI_PAGE, "pas de première image");
  const t = await page.Evaluer(`(() => {
    const donnees = performance.getEntriesByType('resource').find((e) => /virelune\\.data$/.test(e.name));
    return { load: window.vireluneChargee, donnees: donnees ? donnees.responseEnd : NaN,
             demarrage: window.vireluneDemarree, image: window.virelunePremiereImage };
  })()`);
  await page.Envoyer('Page.close');
  return t;
}

const Mediane = (valeurs) => {
  const v = [...valeurs].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const f = (x, n = 1) => (x === undefined || Number.isNaN(x) ? '?' : x.toFixed(n));

let serveur;
(async () => {
  const figures = {};
  for (const version of versions) {
    const { brut, gzip } = Telechargement(FICHIERS_SITE, version.dossier);
    console.log(`${version.nom} : premier téléchargement ${(brut / 1e6).toFixed(2)} Mo, ${(gzip / 1e6).toFixed(2)} Mo en gzip`);
    figures[version.nom] = { telechargement_mo: brut / 1e6, niveaux: [] };
  }
  const servis = {};
  for (const version of versions) {
    servis[version.prefixe + 'essais/'] = path.join(version.dossier, 'essais');
    servis[version.prefixe] = path.join(version.dossier, 'site');
  }
  serveur = await Servir(servis);
  const navigateur = new Navigateur({ sansLimite: true });
  try {
    // First frames, the builds in turn; medians of the loads.
    const chargements = Object.fromEntries(versions.map((v) => [v.nom, []]));
    for (let i = 0; i < REGLAGES.chargements; ++i) {
      for (const version of versions) chargements[version.nom].push(await PremiereImage(navigateur, version));
    }
    for (const version of versions) {
      const c = chargements[version.nom];
      const depuisLoad = (cle) => Mediane(c.map((t) => t[cle] - t.load));
      figures[version.nom].premiere_image_ms = depuisLoad('image');
      console.log(`${version.nom} : première image ${f(depuisLoad('image'), 0)} ms après load (données reçues à ` +
                  `${f(depuisLoad('donnees'), 0)} ms, moteur démarré à ${f(depuisLoad('demarrage'), 0)} ms ; ` +
                  `load à ${f(Mediane(c.map((t) => t.load)), 0)} ms de l'ouverture)`);
    }

    // One tab per build for the game, one for its floor, one blank for while the desktop build runs.
    const pages = [];
    for (const version of versions) {
      const jeu = await navigateur.OuvrirPage(`${serveur.adresse}${version.prefixe}?horloge=simulee&passes=16`);
      const partie = await OuvrirPartie(jeu);
      const plancher = await navigateur.OuvrirPage(`${serveur.adresse}${version.prefixe}essais/plancher.html`);
      // Each page set up and drawing in front before the next one opens and takes the front.
      await jeu.Envoyer('Page.bringToFront');
      await jeu.Attendre('(window.vireluneImages || 0) > 0', DELAI_PAGE, `${version.nom} : le jeu ne dessine pas`);
      await plancher.Envoyer('Page.bringToFront');
      await plancher.Attendre('(window.vireluneImages || 0) > 0', DELAI_PAGE, `${version.nom} : le plancher ne dessine pas`);
      pages.push({ version, jeu, plancher, partie, debut: 0 });
    }
    const vide = await navigateur.OuvrirPage('about:blank');

    for (let niveau = 1; niveau <= REGLAGES.niveaux; ++niveau) {
      const ligne = { niveau };
      for (const p of pages) {
        await p.jeu.Envoyer('Page.bringToFront');
        try {
          await p.partie.Jouer(Plan(niveau), p.debut);
        } catch (e) {
          e.message = `${p.version.nom}, niveau ${niveau} : ${e.message} ; état ${JSON.stringify(await p.partie.Etat())}`;
          throw e;
        }
        Verifier((await p.partie.Etat()).gagne, `${p.version.nom} : niveau ${niveau} pas gagné`);
        await p.jeu.Evaluer('Module._virelune_passes_par_image(1); Module._virelune_avancer(1e9)');
        const jeu = await Mesurer(navigateur, p.jeu);
        // The game held at its next pass, where return starts the next level and its plan.
        await p.jeu.Evaluer('Module._virelune_suspendre(); Module._virelune_passes_par_image(16)');
        p.debut = (await p.partie.Etat()).prochaine;
        await p.jeu.Touche('return', 'press');
        const plancher = await Mesurer(navigateur, p.plancher);
        ligne[p.version.nom] = { ...jeu, plancherIps: plancher.ips };
      }
      await vide.Envoyer('Page.bringToFront');
      ligne.bureau = CadenceBureau(niveau);
      for (const version of versions) {
        const m = ligne[version.nom];
        figures[version.nom].niveaux.push({
          niveau, ips: m.ips, fil_principal_ms: m.filMs, fil_principal_cpu_ms: m.filCpuMs, rendu_ms: m.gpuMs,
          plancher_ips: m.plancherIps,
          bureau_ips: ligne.bureau.ips, bureau_cpu_ms: ligne.bureau.cpuMs,
        });
        console.log(`niveau ${niveau}, ${version.nom} : ${f(m.ips)} images/s (bureau ${f(ligne.bureau.ips)}, ` +
                    `${f(m.ips / ligne.bureau.ips, 2)} du bureau), fil principal ${f(m.filMs, 2)} ms/image ` +
                    `(processeur ${f(m.filCpuMs, 2)} ms), ` +
                    `rendu ${f(m.gpuMs, 2)} ms/image ; plancher ${f(m.plancherIps)} images/s`);
      }
      if (dossierReference) {
        console.log(`niveau ${niveau} : rendu ${f(ligne.web.gpuMs / ligne['référence'].gpuMs, 2)} de la référence`);
      }
    }
  } finally {
    await navigateur.Fermer();
    serveur.fermer();
  }
  Bilan(figures);
  fs.rmSync(dossiers.temporaire, { recursive: true, force: true });
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});

// Every figure must be there and a finite number; then the targets, said but not judged by the
// exit code, and the JSON line.
function Bilan(figures) {
  const manquantes = [];
  // Rates and sizes above 0; processor times may read 0 over a short measure (the kernel counts 10 ms ticks).
  const Controler = (nom, valeur) => {
    const minimum = /_ms$/.test(nom) && !/premiere_image/.test(nom) ? 0 : Number.MIN_VALUE;
    if (!(typeof valeur === 'number' && Number.isFinite(valeur) && valeur >= minimum)) manquantes.push(`${nom} = ${valeur}`);
  };
  for (const [version, v] of Object.entries(figures)) {
    Controler(`${version}.telechargement_mo`, v.telechargement_mo);
    Controler(`${version}.premiere_image_ms`, v.premiere_image_ms);
    Verifier(v.niveaux.length === REGLAGES.niveaux, `${version} : ${v.niveaux.length} niveaux mesurés`);
    for (const n of v.niveaux) {
      for (const [cle, valeur] of Object.entries(n)) Controler(`${version}.niveau${n.niveau}.${cle}`, valeur);
    }
  }
  if (manquantes.length > 0) {
    console.error(`figures manquantes : ${manquantes.join(', ')}`);
    process.exit(1);
  }
  const web = figures.web;
  const pire = Math.min(...web.niveaux.map((n) => n.ips / n.bureau_ips));
  const filMax = Math.max(...web.niveaux.map((n) => n.fil_principal_ms));
  console.log(`niveau le plus lent : ${pire.toFixed(2)} du bureau (objectif ${OBJECTIFS.webSurBureau})`);
  const filCpuMax = Math.max(...web.niveaux.map((n) => n.fil_principal_cpu_ms));
  console.log(`fil principal : ${filMax.toFixed(2)} ms/image au plus, ${filCpuMax.toFixed(2)} ms de processeur ` +
              `(objectif ${OBJECTIFS.filPrincipalMs})`);
  console.log(`première image : ${web.premiere_image_ms.toFixed(0)} ms après load (objectif ${OBJECTIFS.premiereImageMs})`);
  console.log(`téléchargement : ${web.telechargement_mo.toFixed(2)} Mo (objectif ${OBJECTIFS.telechargementMo})`);
  const resume = { web_sur_bureau_min: pire, fil_principal_ms_max: filMax, fil_principal_cpu_ms_max: filCpuMax,
                   premiere_image_ms: web.premiere_image_ms,
                   telechargement_mo: web.telechargement_mo };
  if (figures['référence']) {
    const rapports = web.niveaux.map((n, i) => n.rendu_ms / figures['référence'].niveaux[i].rendu_ms);
    resume.rendu_sur_reference_max = Math.max(...rapports);
    console.log(`rendu : au plus ${resume.rendu_sur_reference_max.toFixed(2)} de la référence par image ` +
                `(objectif ${OBJECTIFS.rendu})`);
  }
  console.log(JSON.stringify({ resume, ...figures }));
}
