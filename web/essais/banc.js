// Benchmark of the web version in headless Chromium: download size, first frame after the page's load
// event, and frames per second on each level against the floor page (clear, one textured quad, swap).
// node web/essais/banc.js WEB_BUILD_FOLDER DESKTOP_BUILD_FOLDER   (under xvfb-run, for the desktop solver)
'use strict';
const fs = require('fs');
const { dossiers, Configurer, AvecPage, DELAI_PAGE, Telechargement, ImagesParSeconde, MesurerLesNiveaux } = require('./outils');

Configurer(process.argv[2] || '', process.argv[3] || '');
const DUREE_MESURE = 3000;  // ms of real time per measure
const FICHIERS_SITE = ['index.html', 'virelune.js', 'virelune.wasm', 'virelune.data'];

(async () => {
  const { brut, gzip } = Telechargement(FICHIERS_SITE);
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
    plancher = await ImagesParSeconde(page, DUREE_MESURE);
    console.log(`plancher : ${plancher.toFixed(1)} images/s`);
  });

  await AvecPage({}, '/?horloge=simulee&passes=16', async (page) => {
    const pire = await MesurerLesNiveaux(page, DUREE_MESURE, (niveau, ips) => {
      console.log(`niveau ${niveau} : ${ips.toFixed(1)} images/s, ${(ips / plancher).toFixed(2)} du plancher`);
    });
    console.log(`niveau le plus lent : ${(pire / plancher).toFixed(2)} du plancher (objectif 0.7)`);
  });
  fs.rmSync(dossiers.temporaire, { recursive: true, force: true });
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
