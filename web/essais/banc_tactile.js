// Benchmark of the web version on a phone: what the touch controls and the offline worker add to the
// download, and the frame rate of each level with the controls shown, against the floor page, both with
// the processor slowed down 4 times as a phone's would be.
// node web/essais/banc_tactile.js WEB_BUILD_FOLDER DESKTOP_BUILD_FOLDER   (under xvfb-run, for the solver)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { dossiers, Configurer, Verifier, Plan, AvecPage, OuvrirPartie, DELAI_PAGE } = require('./outils');
const { Telephone, PAYSAGE } = require('./mobile');

Configurer(process.argv[2] || '', process.argv[3] || '');
const RALENTISSEMENT = 4;
const DUREE_MESURE = 3000;  // ms of real time per measure
// The files the controls and the worker bring; the page's own few added lines come on top.
const AJOUTS = ['tactile.js', 'tactile.css', 'installation.js', 'service.js', 'virelune.webmanifest'];
const ICONES = ['virelune-192.png', 'virelune-512.png'];

function Taille(noms) {
  let brut = 0;
  let gzip = 0;
  for (const nom of noms) {
    const contenu = fs.readFileSync(path.join(dossiers.web, 'site', nom));
    brut += contenu.length;
    gzip += zlib.gzipSync(contenu, { level: 9 }).length;
  }
  return `${(brut / 1024).toFixed(1)} Ko, ${(gzip / 1024).toFixed(1)} Ko en gzip`;
}

async function Ralentir(page) {
  await page.Envoyer('Emulation.setCPUThrottlingRate', { rate: RALENTISSEMENT });
}

async function ImagesParSeconde(page) {
  const avant = await page.Evaluer('[window.vireluneImages || 0, performance.now()]');
  await new Promise((r) => setTimeout(r, DUREE_MESURE));
  const apres = await page.Evaluer('[window.vireluneImages || 0, performance.now()]');
  return (apres[0] - avant[0]) * 1000 / (apres[1] - avant[1]);
}

(async () => {
  console.log(`commandes tactiles et service worker : ${Taille(AJOUTS)} (objectif < 20 Ko)`);
  console.log(`icônes d'installation : ${Taille(ICONES)} (la 192 mise en cache, la 512 lue à l'installation)`);

  let plancher = 0;
  await AvecPage({ preparer: Ralentir }, '/essais/plancher.html', async (page) => {
    await page.Attendre('(window.vireluneImages || 0) > 10', DELAI_PAGE, 'le plancher ne dessine pas');
    plancher = await ImagesParSeconde(page);
    console.log(`plancher, processeur ralenti ${RALENTISSEMENT} fois : ${plancher.toFixed(1)} images/s`);
  });

  const preparer = async (page) => {
    await Telephone(PAYSAGE)(page);
    await Ralentir(page);
  };
  await AvecPage({ preparer }, '/?horloge=simulee&passes=16', async (page) => {
    const partie = await OuvrirPartie(page);
    Verifier(await page.Evaluer("document.getElementById('croix').getClientRects().length > 0"),
             'les commandes tactiles ne sont pas montrées');
    let debut = 0;
    let pire = Infinity;
    for (let niveau = 1; niveau <= 6; ++niveau) {
      await partie.Jouer(Plan(niveau), debut);
      Verifier((await partie.Etat()).gagne, `niveau ${niveau} pas gagné`);
      await page.Evaluer('Module._virelune_passes_par_image(1); Module._virelune_avancer(1e9)');
      const ips = await ImagesParSeconde(page);
      pire = Math.min(pire, ips);
      console.log(`niveau ${niveau} avec les commandes : ${ips.toFixed(1)} images/s, ${(ips / plancher).toFixed(2)} du plancher`);
      await page.Evaluer('Module._virelune_suspendre(); Module._virelune_passes_par_image(16)');
      debut = (await partie.Etat()).prochaine;
      await page.Touche('return', 'press');
    }
    console.log(`niveau le plus lent : ${pire.toFixed(1)} images/s, ${(pire / plancher).toFixed(2)} du plancher`);
  });
  fs.rmSync(dossiers.temporaire, { recursive: true, force: true });
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
