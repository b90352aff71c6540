// Installs the service worker that keeps the game for offline play, and hands over to a new build only once
// this page holds every file of its own.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator)) return;

  // The game has all its files: a new build may take over from now on.
  let pret = window.vireluneFichiersCharges === true;
  let enregistrement = null;

  function Ceder() {
    if (pret && enregistrement && enregistrement.waiting) enregistrement.waiting.postMessage('activer');
  }

  // The page is only checked for updates by the browser itself: no caching of the worker's script. Registered
  // once the game has all its files: on a first visit the worker downloads the whole build again, which
  // must not compete with the page's own downloads before the menu.
  function Enregistrer() {
    navigator.serviceWorker.register('service.js', { updateViaCache: 'none' }).then(function (r) {
      enregistrement = r;
      r.addEventListener('updatefound', function () {
        const nouveau = r.installing;
        if (nouveau) nouveau.addEventListener('statechange', Ceder);
      });
      r.update().catch(function () {});
      Ceder();
    }).catch(function (e) { console.log('Pas de jeu hors ligne : ' + e.message); });
  }

  // Once the game has its files, the host is asked for a newer build, which takes over at once: the next
  // visit runs it.
  function FichiersCharges() {
    pret = true;
    Enregistrer();
  }
  if (pret) {
    FichiersCharges();
  } else {
    document.addEventListener('virelune-fichiers-charges', FichiersCharges);
  }
})();
