// Benchmark of the web version in headless Chromium: download size, first frame after the page's load
// event, and frames per second on each level against the floor page (clear, one textured quad, swap).
// node web/essais/banc.js WEB_BUILD_FOLDER DESKTOP_BUILD_FOLDER   (under xvfb-run, for the desktop solver)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { dossiers, Configurer, Verifier, Plan, AvecPage, OuvrirPartie, DELAI_PAGE } = require('./outils');

Configurer(process.argv[2] || '', process.argv[3] || '');
const DUREE_MESURE = 3000;  // ms of real time per measure
const FICHIERS_SITE = ['index.html', 'virelune.js', 'virelune.wasm', 'virelune.data'];

// Frames the page draws per second of real time, from its frame counter.
async function ImagesParSeconde(page) {
  const avant = await page.Evaluer('[window.vireluneImages || 0, performance.now()]');
  await new Promise((r) => setTimeout(r, DUREE_MESURE));
  const apres = await page.Evaluer('[window.vireluneImages || 0, performance.now()]');
  return (apres[0] - avant[0]) * 1000 / (apres[1] - avant[1]);
}

function Telechargement() {
  let brut = 0;
  let gzip = 0;
  for (const nom of FICHIERS_SITE) {
    const contenu = fs.readFileSync(path.join(dossiers.web, 'site', nom));
    brut += contenu.length;
    gzip += zlib.gzipSync(contenu, { level: 9 }).length;
  }
  return { brut, gzip };
}

(async () => {
  const { brut, gzip } = Telechargement();
  console.log(`premier téléchargement : ${(brut / 1e6).toFixed(2)} Mo, ${(gzip / 1e6).toFixed(2)} Mo en gzip`);

  await AvecPage({}, '/', async (page) => {
    await page.Attendre('window.virelunePremiereImage !== undefined && window.vireluneChargee !== undefined',
                        DELAI_PAGE, "pas de première image");
    const ecart = await page.Evaluer('window.virelunePremiereImage - window.vireluneChargee');
    console.log(`première image : ${ecart.toFixed(0)} ms après l'événement load`);
  });

  let plancher = 0;
  await AvecPage({}, '/essais/plancher.html', async (page) => {
    await page.Attendre('(window.vireluneImages || 0) > 10', DELAI_PAGE, 'le plancher ne dessine pas');
    plancher = await ImagesParSeconde(page);
    console.log(`plancher : ${plancher.toFixed(1)} images/s`);
  });

  // Each level played with its plan up to the win, then measured on the frames that follow, one pass per
  // display frame: the whole level and its message, as the player sees it once the exit is reached.
  await AvecPage({}, '/?horloge=simulee&passes=16', async (page) => {
    const partie = await OuvrirPartie(page);
    let debut = 0;
    let pire = Infinity;
    for (let niveau = 1; niveau <= 6; ++niveau) {
      await partie.Jouer(Plan(niveau), debut);
      Verifier((await partie.Etat()).gagne, `niveau ${niveau} pas gagné`);
      await page.Evaluer('Module._virelune_passes_par_image(1); Module._virelune_avancer(1e9)');
      const ips = await ImagesParSeconde(page);
      pire = Math.min(pire, ips);
      console.log(`niveau ${niveau} : ${ips.toFixed(1)} images/s, ${(ips / plancher).toFixed(2)} du plancher`);
      // The game held at its next pass, where return starts the next level and its plan.
      await page.Evaluer('Module._virelune_suspendre(); Module._virelune_passes_par_image(16)');
      debut = (await partie.Etat()).prochaine;
      await page.Touche('return', 'press');
    }
    console.log(`niveau le plus lent : ${(pire / plancher).toFixed(2)} du plancher (objectif 0.7)`);
  });
  fs.rmSync(dossiers.temporaire, { recursive: true, force: true });
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
