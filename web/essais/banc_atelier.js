// The workshop against the game, side by side in one run: each shipped level proven by virelune-solve
// --stats, then in the workshop's worker, the same figures checked, both times printed; then the frames per
// second of the game page on its first level and of the workshop turning its camera round that level.
// node web/essais/banc_atelier.js WEB_BUILD_FOLDER DESKTOP_BUILD_FOLDER   (under xvfb-run, like the tests)
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');
const { DELAI_PAGE, Configurer, Verifier, AvecPage, OuvrirPartie } = require('./outils');
// Milliseconds each frame rate is measured over.
const DUREE_MESURE = 4000;

const RACINE = path.resolve(__dirname, '..', '..');
Configurer(process.argv[2] || 'build-web', process.argv[3] || 'build');
const { dossiers } = require('./outils');

function ProuverAuBureau(niveau) {
  const debut = process.hrtime.bigint();
  const sortie = execFileSync(path.join(dossiers.bureau, 'virelune-solve'),
    ['--stats', '--level', '2', `data/niveaux/niveau${niveau}.lvl`],
    { cwd: RACINE, encoding: 'utf8', env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', SDL_AUDIODRIVER: 'dummy' },
      stdio: ['ignore', 'pipe', 'ignore'] });
  return { ms: Number(process.hrtime.bigint() - debut) / 1e6, sortie };
}

// The level's text proven in a fresh worker; the time runs from the level handed over to the answer.
function ProuverDansLaPage(page, niveau) {
  return page.Evaluer(`new Promise((fin) => {
    const texte = Module.FS.readFile('data/niveaux/niveau${niveau}.lvl', { encoding: 'utf8' });
    const travail = new Worker('atelier_preuve_travail.js');
    let debut = 0;
    travail.onmessage = (e) => {
      if (e.data.pret) { debut = performance.now(); travail.postMessage({ texte, niveau: 2 }); return; }
      travail.terminate();
      fin({ ms: performance.now() - debut, resultat: e.data.resultat });
    };
  })`);
}

// Frames per second the page draws over DUREE_MESURE, from its frame counter, while avant runs.
async function Cadence(page, compteur, avant) {
  if (avant) await page.Evaluer(avant);
  await new Promise((r) => setTimeout(r, 500));
  const debut = await page.Evaluer(`[${compteur}, performance.now()]`);
  await new Promise((r) => setTimeout(r, DUREE_MESURE));
  const fin = await page.Evaluer(`[${compteur}, performance.now()]`);
  await page.Evaluer('window.finDuTour = true');
  return (fin[0] - debut[0]) * 1000 / (fin[1] - debut[1]);
}

(async () => {
  await AvecPage({}, '/atelier.html', async (page) => {
    await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne démarre pas");
    console.log('| level | desktop virelune-solve (s) | in the page (s) | ratio |');
    console.log('|---|---|---|---|');
    for (let niveau = 1; niveau <= 6; ++niveau) {
      const bureau = ProuverAuBureau(niveau);
      const web = await ProuverDansLaPage(page, niveau);
      const texte = web.resultat.script + JSON.stringify(web.resultat.statistiques).replace(/([:,])/g, '$1 ') + '\n';
      Verifier(texte === bureau.sortie, `niveau ${niveau} : la page ne prouve pas comme le bureau`);
      console.log(`| ${niveau} | ${(bureau.ms / 1000).toFixed(2)} | ${(web.ms / 1000).toFixed(2)} | ` +
                  `${(web.ms / bureau.ms).toFixed(2)} |`);
    }
  });
  await AvecPage({ sansLimite: true }, '/', async (page) => {
    await OuvrirPartie(page);
    const ips = await Cadence(page, 'window.vireluneImages || 0', '');
    console.log(`game page, level 1 under its menu and fly-over: ${ips.toFixed(1)} frames/s`);
  });
  await AvecPage({ sansLimite: true }, '/atelier.html', async (page) => {
    await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne démarre pas");
    await page.Evaluer(`document.getElementById('modele').value = '1';
      document.getElementById('modele').dispatchEvent(new Event('change'))`);
    const tourner = `(function tourner() { document.getElementById('vue-droite').click();
      if (!window.finDuTour) requestAnimationFrame(tourner); })()`;
    const ips = await Cadence(page, 'window.atelierImages || 0', tourner);
    console.log(`workshop, level 1 open, the camera turned every display frame: ${ips.toFixed(1)} frames/s`);
  });
  process.exit(0);
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
