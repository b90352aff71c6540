// Benchmark of the web version on a phone: what the touch controls and the offline worker add to the
// download, and the frame rate of each level with the controls shown, against the floor page, both with
// the processor slowed down 4 times as a phone's would be.
// node web/essais/banc_tactile.js WEB_BUILD_FOLDER DESKTOP_BUILD_FOLDER   (under xvfb-run, for the solver)
'use strict';
const fs = require('fs');
const { dossiers, Configurer, Verifier, AvecPage, DELAI_PAGE, Telechargement, ImagesParSeconde, MesurerLesNiveaux } =
  require('./outils');
const { Telephone, PAYSAGE } = require('./mobile');

Configurer(process.argv[2] || '', process.argv[3] || '');
const RALENTISSEMENT = 4;
const DUREE_MESURE = 3000;  // ms of real time per measure
// The files the controls and the worker bring; the page's own few added lines come on top.
const AJOUTS = ['tactile.js', 'tactile.css', 'installation.js', 'service.js', 'virelune.webmanifest'];
const ICONES = ['virelune-192.png', 'virelune-512.png'];

function Taille(noms) {
  const { brut, gzip } = Telechargement(noms);
  return `${(brut / 1024).toFixed(1)} Ko, ${(gzip / 1024).toFixed(1)} Ko en gzip`;
}

async function Ralentir(page) {
  await page.Envoyer('Emulation.setCPUThrottlingRate', { rate: RALENTISSEMENT });
}

(async () => {
  console.log(`commandes tactiles et service worker : ${Taille(AJOUTS)} (objectif < 20 Ko)`);
  console.log(`icônes d'installation : ${Taille(ICONES)} (la 192 mise en cache, la 512 lue à l'installation)`);

  let plancher = 0;
  await AvecPage({ preparer: Ralentir }, '/essais/plancher.html', async (page) => {
    await page.Attendre('(window.vireluneImages || 0) > 10', DELAI_PAGE, 'le plancher ne dessine pas');
    plancher = await ImagesParSeconde(page, DUREE_MESURE);
    console.log(`plancher, processeur ralenti ${RALENTISSEMENT} fois : ${plancher.toFixed(1)} images/s`);
  });

  const preparer = async (page) => {
    await Telephone(PAYSAGE)(page);
    await Ralentir(page);
  };
  await AvecPage({ preparer }, '/?horloge=simulee&passes=16', async (page) => {
    Verifier(await page.Evaluer("document.getElementById('croix').getClientRects().length > 0"),
             'les commandes tactiles ne sont pas montrées');
    const pire = await MesurerLesNiveaux(page, DUREE_MESURE, (niveau, ips) => {
      console.log(`niveau ${niveau} avec les commandes : ${ips.toFixed(1)} images/s, ${(ips / plancher).toFixed(2)} du plancher`);
    });
    console.log(`niveau le plus lent : ${pire.toFixed(1)} images/s, ${(pire / plancher).toFixed(2)} du plancher`);
  });
  fs.rmSync(dossiers.temporaire, { recursive: true, force: true });
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
