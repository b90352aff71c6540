// The README's picture of the workshop: the page with level 3 open and proven, saved as docs/captures/atelier.png.
// node web/essais/capture_atelier.js WEB_BUILD_FOLDER   (under xvfb-run)
'use strict';
const fs = require('fs');
const path = require('path');
const { DELAI_PAGE, Configurer, AvecPage } = require('./outils');

Configurer(process.argv[2] || 'build-web', '');
(async () => {
  const preparer = (page) => page.Envoyer('Emulation.setDeviceMetricsOverride',
                                          { width: 1100, height: 640, deviceScaleFactor: 1, mobile: false });
  await AvecPage({ preparer }, '/atelier.html', async (page) => {
    await page.Attendre('window.atelierPret === true', DELAI_PAGE, "l'atelier ne démarre pas");
    await page.Evaluer(`document.getElementById('modele').value = '3';
      document.getElementById('modele').dispatchEvent(new Event('change'));
      document.getElementById('prouver').click()`);
    await page.Attendre('window.atelierPreuve !== undefined', DELAI_PAGE, 'la preuve ne finit pas');
    await new Promise((r) => setTimeout(r, 300));
    const { data } = await page.Envoyer('Page.captureScreenshot', { format: 'png' });
    const sortie = path.resolve(__dirname, '..', '..', 'docs', 'captures', 'atelier.png');
    fs.writeFileSync(sortie, Buffer.from(data, 'base64'));
    console.log(sortie);
  });
  process.exit(0);
})();
