// The on-screen controls of touch screens: a cross and buttons that hold the game's keys through the same
// keyboard events a keyboard sends, shown on touch-first devices only, and the full-screen button.
(function () {
  'use strict';

  // The keys as the browser names them, and the keyCode and location (2: right-hand key) the game reads.
  const TOUCHES = {
    haut: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
    bas: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
    gauche: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
    droite: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
    saut: { key: ' ', code: 'Space', keyCode: 32 },
    pencher: { key: 'Shift', code: 'ShiftRight', keyCode: 16, location: 2 },
    survol: { key: 's', code: 'KeyS', keyCode: 83 },
    entree: { key: 'Enter', code: 'Enter', keyCode: 13 },
    recommencer: { key: 'Escape', code: 'Escape', keyCode: 27 },
    musique: { key: 'm', code: 'KeyM', keyCode: 77 },
  };
  // The buttons beside the cross, in their order on screen, their long words free to break at a hyphen on
  // a small screen. No quit button: the browser closes its tab.
  const BOUTONS = [
    ['saut', 'Sauter'], ['pencher', 'Regarder en bas'], ['survol', 'Survol'],
    ['entree', 'Entrée'], ['recommencer', 'Recom\u00admencer'], ['musique', 'Musique'],
  ];
  // Under this distance from the cross's centre, in cross widths, a finger holds no arrow.
  const CENTRE_MORT = 1 / 6;

  function Envoyer(type, touche) {
    const t = TOUCHES[touche];
    const evenement = new KeyboardEvent(type, {
      key: t.key, code: t.code, keyCode: t.keyCode, which: t.keyCode, location: t.location || 0,
      bubbles: true, cancelable: true,
    });
    // Older engines leave keyCode out of the constructor's options.
    if (evenement.keyCode !== t.keyCode) Object.defineProperty(evenement, 'keyCode', { value: t.keyCode });
    document.dispatchEvent(evenement);
  }

  // The key each finger holds, by pointer id; a key stays down while any finger holds it.
  const doigts = new Map();
  const enfoncees = new Set();
  const elements = {};  // the element showing each key, lit while it is held

  function Appliquer() {
    const tenues = new Set(doigts.values());
    tenues.delete(null);
    for (const touche of [...enfoncees]) {
      if (tenues.has(touche)) continue;
      enfoncees.delete(touche);
      elements[touche].classList.remove('tenue');
      Envoyer('keyup', touche);
    }
    for (const touche of tenues) {
      if (enfoncees.has(touche)) continue;
      enfoncees.add(touche);
      elements[touche].classList.add('tenue');
      Envoyer('keydown', touche);
    }
  }

  function Lacher(evenement) {
    if (!doigts.has(evenement.pointerId)) return;
    doigts.delete(evenement.pointerId);
    Appliquer();
  }

  function ToutLacher() {
    doigts.clear();
    Appliquer();
  }

  // A control follows each finger put on it, even once it slides off, until the finger leaves the screen
  // or the browser takes the touch back; quelle gives the key a finger holds where it is.
  function Suivre(element, quelle) {
    element.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      element.setPointerCapture(e.pointerId);
      doigts.set(e.pointerId, quelle(e));
      Appliquer();
    });
    element.addEventListener('pointermove', function (e) {
      if (!doigts.has(e.pointerId)) return;
      doigts.set(e.pointerId, quelle(e));
      Appliquer();
    });
    for (const fin of ['pointerup', 'pointercancel', 'lostpointercapture']) element.addEventListener(fin, Lacher);
    element.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  }

  // The arrow in the direction of the finger from the cross's centre, the nearer axis winning, so that a
  // thumb slides from one arrow to the next; none in the centre.
  function FlecheSous(croix, e) {
    const boite = croix.getBoundingClientRect();
    const dx = (e.clientX - boite.left) / boite.width - 0.5;
    const dy = (e.clientY - boite.top) / boite.height - 0.5;
    if (Math.hypot(dx, dy) < CENTRE_MORT) return null;
    if (Math.abs(dx) > Math.abs(dy)) return dx < 0 ? 'gauche' : 'droite';
    return dy < 0 ? 'haut' : 'bas';
  }

  function Creer(balise, attributs, texte) {
    const element = document.createElement(balise);
    for (const [nom, valeur] of Object.entries(attributs)) element.setAttribute(nom, valeur);
    if (texte) element.textContent = texte;
    return element;
  }

  function PleinEcran() {
    const page = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    const demande = (page.requestFullscreen || page.webkitRequestFullscreen).call(page, { navigationUI: 'hide' });
    // Not every browser locks the orientation, and none outside full screen: the page fits either way.
    Promise.resolve(demande).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }

  function Construire() {
    const commandes = Creer('div', { id: 'commandes' });
    commandes.appendChild(Creer('p', { id: 'tourner' }, 'Tournez le téléphone pour jouer en plus grand.'));

    const croix = Creer('div', { id: 'croix', class: 'commande', role: 'group', 'aria-label': 'Flèches' });
    for (const [touche, signe, nom] of [['haut', '▲', 'Avancer'], ['gauche', '◀', 'Tourner à gauche'],
                                         ['droite', '▶', 'Tourner à droite'], ['bas', '▼', 'Reculer dans le menu']]) {
      elements[touche] = croix.appendChild(Creer('span', { class: 'fleche ' + touche, role: 'img', 'aria-label': nom },
                                                 signe));
    }
    Suivre(croix, function (e) { return FlecheSous(croix, e); });
    commandes.appendChild(croix);

    const boutons = Creer('div', { id: 'boutons' });
    for (const [touche, texte] of BOUTONS) {
      // The name read aloud is the word without its break points.
      const bouton = Creer('button', { type: 'button', class: 'commande', 'data-touche': touche,
                                       'aria-label': texte.replace(/\u00ad/g, '') }, texte);
      elements[touche] = boutons.appendChild(bouton);
      Suivre(bouton, function () { return touche; });
    }
    const page = document.documentElement;
    if (document.fullscreenEnabled || document.webkitFullscreenEnabled ||
        page.requestFullscreen || page.webkitRequestFullscreen) {
      const bouton = Creer('button', { type: 'button', class: 'commande', id: 'plein-ecran' }, 'Plein écran');
      bouton.addEventListener('click', PleinEcran);
      boutons.appendChild(bouton);
    }
    commandes.appendChild(boutons);
    document.body.appendChild(commandes);
  }

  // Touch-first devices get the controls from the start, others at their first touch.
  function Montrer() { document.documentElement.classList.add('tactile'); }
  const grossier = window.matchMedia('(pointer: coarse)');
  if (grossier.matches) Montrer();
  grossier.addEventListener('change', function () { if (grossier.matches) Montrer(); });
  window.addEventListener('pointerdown', function (e) { if (e.pointerType === 'touch') Montrer(); }, true);

  // A hidden page gets no touch end: nothing it held stays down.
  document.addEventListener('visibilitychange', function () { if (document.hidden) ToutLacher(); });
  window.addEventListener('pagehide', ToutLacher);
  window.addEventListener('blur', ToutLacher);

  Construire();
})();
