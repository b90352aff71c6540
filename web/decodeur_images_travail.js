// The JPEG decoder's side of the worker: each message { numero, octets } gets back { numero, octets }, the
// picture as a TGA file, or the JPEG's own bytes when it did not decode (the game then reports it).
'use strict';
const enAttente = [];
let pret = false;

function Decoder(message) {
  const numero = message.numero;
  const octets = message.octets;
  const entree = _malloc(octets.length);
  const taille = _malloc(4);
  HEAPU8.set(octets, entree);
  const tga = _images_jpeg_en_tga(entree, octets.length, taille);
  _free(entree);
  let reponse = octets;
  if (tga !== 0) {
    reponse = HEAPU8.slice(tga, tga + HEAP32[taille >> 2]);
    _free(tga);
  }
  _free(taille);
  postMessage({ numero: numero, octets: reponse }, [reponse.buffer]);
}

Module.onRuntimeInitialized = function () {
  pret = true;
  enAttente.splice(0).forEach(Decoder);
};

onmessage = function (evenement) {
  if (pret) Decoder(evenement.data);
  else enAttente.push(evenement.data);
};
