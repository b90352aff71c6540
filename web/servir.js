// Serves the built web page on 127.0.0.1 and prints the address to open: node web/servir.js SITE_FOLDER [PORT]
'use strict';
const path = require('path');
const { Servir } = require('./essais/navigateur');

const [dossier, port] = process.argv.slice(2);
Servir({ '/': path.resolve(dossier) }, Number(port) || 0).then(({ adresse }) => {
  console.log(`Virelune est servi sur ${adresse}/  (Ctrl+C pour arrêter)`);
});
