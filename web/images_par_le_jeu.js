// Runs before the program: the preloaded pictures stay bytes in the file system, decoded by the game itself as on
// the desktop; the browser still decodes the sounds.
Module['noImageDecoding'] = true;

// In a page, the JPEGs (the sky's large pictures above all) are decoded while the data arrive, by the game's
// own decoder in a worker (virelune-images.js, beside the page): each file then holds the decoded pixels as an
// uncompressed TGA, the same pixels, which the game's loader reads without the decoding's long wait on the
// page's thread. Without workers, or when the worker cannot start, the game decodes the JPEGs itself.
(function () {
  // Not in a worker of the game's own (the workshop's proof), whose stand-in window is no page.
  if (typeof window !== 'object' || typeof importScripts === 'function' || typeof Worker === 'undefined') return;
  let travailleur = null;
  let enPanne = false;
  const demandes = new Map();  // numero -> the file's finish(bytes), until the worker answers
  let prochainNumero = 0;

  // Every picture asked for and not yet answered goes to the game as its own JPEG.
  function Renoncer() {
    enPanne = true;
    demandes.forEach(function (demande) { demande.finir(demande.jpeg); });
    demandes.clear();
    if (travailleur) travailleur.terminate();
    travailleur = null;
  }

  function Travailleur() {
    if (travailleur || enPanne) return travailleur;
    try {
      travailleur = new Worker('virelune-images.js');
    } catch (e) {
      Renoncer();
      return null;
    }
    travailleur.onmessage = function (evenement) {
      const demande = demandes.get(evenement.data.numero);
      if (!demande) return;
      demandes.delete(evenement.data.numero);
      demande.finir(evenement.data.octets);
      if (demandes.size === 0) {
        travailleur.terminate();
        travailleur = null;
      }
    };
    travailleur.onerror = function (evenement) {
      if (evenement.preventDefault) evenement.preventDefault();
      console.warn('virelune-images.js : les images sont décodées par le jeu.');
      Renoncer();
    };
    return travailleur;
  }

  // Started with the program, its own start and compilation overlap the data's download.
  Travailleur();
  if (!Module['preloadPlugins']) Module['preloadPlugins'] = [];
  Module['preloadPlugins'].push({
    'canHandle': function (nom) { return !enPanne && /\.jpe?g$/i.test(nom); },
    'handle': function (octets, nom, finir) {
      const t = Travailleur();
      if (!t) {
        finir(octets);
        return;
      }
      const numero = prochainNumero++;
      demandes.set(numero, { finir: finir, jpeg: octets });
      // The file's bytes are a view of the whole package: the worker is given a copy of the file alone.
      const copie = octets.slice();
      t.postMessage({ numero: numero, octets: copie }, [copie.buffer]);
    },
  });
})();
