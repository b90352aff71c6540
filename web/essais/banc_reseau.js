// Benchmark of the first visit on a phone network: each build loaded with an empty cache under Chromium's
// throttling (1.6 Mbit/s down, 750 kbit/s up, 150 ms latency, processor 4 times slower), served gzipped;
// the bytes received before the menu, the time to the menu, the longest main-thread task before it and
// until every file is in, then Lighthouse's mobile run (performance score, largest contentful paint, total
// blocking time), and the menu's time at the second visit, from the offline worker's cache. The longest
// task comes from a trace of the page's main thread. The machine's load average is given with the figures.
// node web/essais/banc_reseau.js [--court] WEB_BUILD_FOLDER [REFERENCE_WEB_BUILD_FOLDER]
//   The reference is another web build measured in the same run, load for load (the build before a
//   change). --court loads each build once: every figure produced, none judged. Exit code 1, with no JSON
//   line, when a figure is missing.
'use strict';
const { execFile } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Navigateur, Servir } = require('./navigateur');

const court = process.argv[2] === '--court';
const [dossierWeb, dossierReference] = process.argv.slice(court ? 3 : 2);
if (!dossierWeb) {
  console.error('usage : node web/essais/banc_reseau.js [--court] DOSSIER_WEB [DOSSIER_WEB_DE_REFERENCE]');
  process.exit(2);
}
const CHARGEMENTS = court ? 1 : 3;
// The phone on mobile data, as Lighthouse's mobile run simulates it: bytes per second and milliseconds.
const RESEAU = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const RALENTISSEMENT = 4;
const DELAI_MENU = 180000;  // ms: a throttled first visit on a loaded machine
const OBJECTIFS = { menuMs: 8000, octetsAvantMenu: 1.2e6, tacheMs: 200, performance: 75, lcpMs: 8000, tbtMs: 600 };
const LIGHTHOUSE = path.join(__dirname, 'node_modules', '.bin', 'lighthouse');

const versions = [{ nom: 'web', dossier: path.resolve(dossierWeb), prefixe: '/nouvelle/' }];
if (dossierReference) versions.push({ nom: 'référence', dossier: path.resolve(dossierReference), prefixe: '/reference/' });

// What the page measured, once the menu is shown: its time and the bytes received before it. The bytes of
// a download still running at the menu count in proportion to its time before it (the throttled link is
// steady).
const RELEVE = `(() => {
  const menu = window.virelunePremiereImage;
  let octets = 0;
  for (const e of [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]) {
    if (e.startTime >= menu) continue;
    const part = e.responseEnd <= menu ? 1 : (menu - e.responseStart) / (e.responseEnd - e.responseStart);
    octets += e.transferSize * Math.max(0, Math.min(1, part));
  }
  return { menu_ms: menu, octets_avant_menu: octets, tout_recu_ms: window.vireluneToutRecu };
})()`;

// The tasks of the page's main thread in a trace, as [start, duration] in ms since the navigation: the
// top-level tasks of the renderer thread that ran the navigation.
function TachesDuFilPrincipal(evenements) {
  const navigation = evenements.find((e) => e.name === 'navigationStart' && e.args && e.args.data &&
                                      /^http/.test(e.args.data.documentLoaderURL || ''));
  if (!navigation) throw new Error('pas de navigationStart dans la trace');
  return evenements.filter((e) => e.pid === navigation.pid && e.tid === navigation.tid && e.ph === 'X' &&
                                  e.name === 'ThreadControllerImpl::RunTask' && e.ts >= navigation.ts)
    .map((e) => [(e.ts - navigation.ts) / 1000, e.dur / 1000]);
}

// One first visit in a browser of its own (empty cache, no service worker yet), traced: the longest task of
// the page's main thread before the menu and until every file is in.
async function PremiereVisite(adresse) {
  const navigateur = new Navigateur();
  const trace = [];
  let traceFinie;
  const fin = new Promise((r) => (traceFinie = r));
  navigateur.ecouteurs.push((m) => {
    if (m.method === 'Tracing.dataCollected') trace.push(...m.params.value);
    if (m.method === 'Tracing.tracingComplete') traceFinie();
  });
  try {
    await navigateur.Envoyer('Tracing.start', { traceConfig: { includedCategories: ['toplevel', 'blink.user_timing'] } });
    const page = await navigateur.OuvrirPage(adresse, async (p) => {
      await p.Envoyer('Network.enable');
      await p.Envoyer('Network.emulateNetworkConditions', RESEAU);
      await p.Envoyer('Emulation.setCPUThrottlingRate', { rate: RALENTISSEMENT });
      await p.Envoyer('Page.addScriptToEvaluateOnNewDocument', {
        source: "document.addEventListener('virelune-fichiers-charges', () => { window.vireluneToutRecu = performance.now(); });",
      });
    });
    await page.Attendre('window.virelunePremiereImage !== undefined', DELAI_MENU, "pas de menu");
    await page.Attendre('window.vireluneToutRecu !== undefined', DELAI_MENU, 'les fichiers du jeu ne sont pas tous reçus');
    const releve = await page.Evaluer(RELEVE);
    await navigateur.Envoyer('Tracing.end');
    await fin;
    // The second visit, from the offline worker's cache once it holds the build, under the same throttling.
    await page.Evaluer('navigator.serviceWorker.ready.then(() => true)');
    await page.Aller(adresse);
    await page.Attendre('window.virelunePremiereImage !== undefined', DELAI_MENU, 'pas de menu à la seconde visite');
    releve.seconde_visite_menu_ms = await page.Evaluer('window.virelunePremiereImage');
    const taches = TachesDuFilPrincipal(trace);
    const Pire = (limite) => Math.max(0, ...taches.filter(([debut]) => debut < limite).map(([, d]) => d));
    const tout = Math.max(releve.menu_ms, releve.tout_recu_ms);
    return { ...releve, tache_avant_menu_ms: Pire(releve.menu_ms), tache_jusqua_tout_ms: Pire(tout) };
  } finally {
    await navigateur.Fermer();
  }
}

// Lighthouse's mobile run with its default settings (the same throttling, simulated), in its own browser.
function Lighthouse(adresse) {
  const sortie = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'virelune-lighthouse-')), 'rapport.json');
  const drapeaux = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                    '--mute-audio'];
  if (process.getuid && process.getuid() === 0) drapeaux.push('--no-sandbox');
  return new Promise((resoudre, rejeter) => {
    execFile(LIGHTHOUSE, [adresse, '--only-categories=performance', '--output=json', `--output-path=${sortie}`,
                          '--quiet', `--chrome-flags=${drapeaux.join(' ')}`],
             { env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || 'chromium' }, timeout: 300000 },
             (erreur, stdout, stderr) => {
               try {
                 if (erreur) throw new Error(`lighthouse : ${erreur.message}\n${stderr}`);
                 const rapport = JSON.parse(fs.readFileSync(sortie, 'utf8'));
                 const audit = (nom) => rapport.audits[nom] && rapport.audits[nom].numericValue;
                 resoudre({ performance: rapport.categories.performance.score * 100,
                            lcp_ms: audit('largest-contentful-paint'), tbt_ms: audit('total-blocking-time') });
               } catch (e) {
                 rejeter(e);
               } finally {
                 fs.rmSync(path.dirname(sortie), { recursive: true, force: true });
               }
             });
  });
}

const Mediane = (valeurs) => {
  const v = [...valeurs].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const f = (x, n = 0) => (x === undefined || Number.isNaN(x) ? '?' : x.toFixed(n));

(async () => {
  const charge = [os.loadavg()[0]];
  const servis = Object.fromEntries(versions.map((v) => [v.prefixe, path.join(v.dossier, 'site')]));
  const serveur = await Servir(servis, 0, { gzip: true });
  const mesures = Object.fromEntries(versions.map((v) => [v.nom, { visites: [], lighthouse: [] }]));
  try {
    // The builds in turn, so that the machine's load falls on both alike.
    for (let i = 0; i < CHARGEMENTS; ++i) {
      for (const v of versions) {
        const visite = await PremiereVisite(serveur.adresse + v.prefixe);
        mesures[v.nom].visites.push(visite);
        console.log(`${v.nom} : menu à ${f(visite.menu_ms)} ms, ${f(visite.octets_avant_menu / 1e3)} ko reçus avant, ` +
                    `tâche la plus longue ${f(visite.tache_avant_menu_ms)} ms avant le menu, ` +
                    `${f(visite.tache_jusqua_tout_ms)} ms jusqu'à tout reçu (${f(visite.tout_recu_ms)} ms) ; ` +
                    `seconde visite : menu à ${f(visite.seconde_visite_menu_ms)} ms`);
        charge.push(os.loadavg()[0]);
      }
    }
    for (let i = 0; i < CHARGEMENTS; ++i) {
      for (const v of versions) {
        const l = await Lighthouse(serveur.adresse + v.prefixe);
        mesures[v.nom].lighthouse.push(l);
        console.log(`${v.nom} : Lighthouse mobile ${f(l.performance)}, LCP ${f(l.lcp_ms)} ms, TBT ${f(l.tbt_ms)} ms`);
        charge.push(os.loadavg()[0]);
      }
    }
  } finally {
    serveur.fermer();
  }
  Bilan(mesures, charge);
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});

// Medians per build; every figure must be a finite number (a task of 0 ms: none over 50 ms). The targets
// are said, not judged by the exit code; then the JSON line.
function Bilan(mesures, charge) {
  const figures = {};
  const manquantes = [];
  for (const [nom, m] of Object.entries(mesures)) {
    const fig = {};
    for (const cle of Object.keys(m.visites[0])) fig[cle] = Mediane(m.visites.map((v) => v[cle]));
    for (const cle of Object.keys(m.lighthouse[0])) fig[`lighthouse_${cle}`] = Mediane(m.lighthouse.map((l) => l[cle]));
    for (const [cle, valeur] of Object.entries(fig)) {
      if (!(typeof valeur === 'number' && Number.isFinite(valeur) && valeur >= 0)) manquantes.push(`${nom}.${cle} = ${valeur}`);
    }
    figures[nom] = fig;
  }
  if (manquantes.length > 0) {
    console.error(`figures manquantes : ${manquantes.join(', ')}`);
    process.exit(1);
  }
  const w = figures.web;
  console.log(`menu : ${f(w.menu_ms)} ms (objectif ${OBJECTIFS.menuMs}) ; avant lui ${f(w.octets_avant_menu / 1e6, 2)} Mo ` +
              `(objectif ${OBJECTIFS.octetsAvantMenu / 1e6}) ; tâche la plus longue ${f(w.tache_avant_menu_ms)} ms ` +
              `(objectif ${OBJECTIFS.tacheMs})`);
  console.log(`Lighthouse : ${f(w.lighthouse_performance)} (objectif ${OBJECTIFS.performance}), LCP ` +
              `${f(w.lighthouse_lcp_ms)} ms (objectif ${OBJECTIFS.lcpMs}), TBT ${f(w.lighthouse_tbt_ms)} ms ` +
              `(objectif ${OBJECTIFS.tbtMs})`);
  const c = { min: Math.min(...charge), max: Math.max(...charge) };
  console.log(`charge de la machine pendant la mesure (moyenne sur 1 min) : ${c.min.toFixed(1)} à ${c.max.toFixed(1)} ` +
              `pour ${os.cpus().length} processeurs`);
  console.log(JSON.stringify({ charge: c, ...figures }));
}
