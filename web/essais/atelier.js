// Browser tests of shared levels and the workshop: links played in the game page, online and offline, with
// real mouse events; damaged links refused with a message while the game goes on.
'use strict';
const { DELAI_PAGE, Verifier, Bureau, AvecPage, OuvrirPartie, SansErreur } = require('./outils');

// docs/exemple.lvl as a version 1 link, written once: links already shared must keep playing the same level.
const LIEN_EXEMPLE = 'niveau=1AAeEr_UBBL-4AgC_uAIAZGRlHgFoZGcFAWZkZQUBZ2RmAAABewdO';
const JEU = '/?horloge=simulee&passes=4';

// A real click of the mouse in the middle of the element, as the browser delivers it.
async function Cliquer(page, selecteur) {
  const centre = await page.Evaluer(`(() => { const r = document.querySelector('${selecteur}').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
    await page.Envoyer('Input.dispatchMouseEvent', { type, x: centre.x, y: centre.y, button: 'left', clickCount: 1 });
  }
}

function Visible(selecteur) {
  return `(() => { const e = document.querySelector('${selecteur}'); return !!e && e.offsetParent !== null; })()`;
}

// The link's level from its fly-over to the win with the desktop solver's plan of that same link.
async function GagnerLeLien(page, plan) {
  const partie = await OuvrirPartie(page);
  await page.Attendre('window.vireluneLienJoue !== undefined', DELAI_PAGE, "le lien de l'adresse n'est pas joué");
  let etat = await partie.Etat();
  Verifier(etat.niveau === 2 && etat.menu === false && etat.survol !== 0,
           `le niveau du lien doit s'ouvrir sur son survol, sans menu : ${JSON.stringify(etat)}`);
  await partie.Jouer(plan, etat.prochaine);
  etat = await partie.Etat();
  Verifier(etat.gagne === true, `le plan du solveur ne gagne pas le niveau du lien : ${JSON.stringify(etat)}`);
  await page.Attendre(Visible('#partage-rejouer'), 5000, 'la page ne propose pas de rejouer après la victoire');
  return partie;
}

const essais = {
  // A link opened in a fresh profile plays its level to a win, then again by the page's button; the same
  // link opened again offline plays too, and the workshop's button carries the link.
  async lienPartage() {
    const plan = Bureau('virelune-solve', ['--level', '2', LIEN_EXEMPLE]);
    await AvecPage({}, `${JEU}#${LIEN_EXEMPLE}`, async (page, navigateur, adresse) => {
      await page.Envoyer('Network.enable');
      let partie = await GagnerLeLien(page, plan);
      await Cliquer(page, '#partage-rejouer');
      const etat = await partie.Etat();
      Verifier(etat.gagne === false && etat.survol !== 0 && !(await page.Evaluer(Visible('#partage'))),
               `Rejouer doit rouvrir le niveau sur son survol : ${JSON.stringify(etat)}`);

      await page.Attendre(`navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active &&
        r.active.state === 'activated'))`, DELAI_PAGE, "le service worker ne s'installe pas");
      await page.Envoyer('Network.emulateNetworkConditions',
                         { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await page.Aller('about:blank');
      await page.Aller(`${adresse}${JEU}#${LIEN_EXEMPLE}`);
      partie = await GagnerLeLien(page, plan);
      const versAtelier = await page.Evaluer("document.getElementById('partage-atelier').textContent");
      Verifier(versAtelier === "Ouvrir dans l'atelier", `bouton de l'atelier : « ${versAtelier} »`);
      SansErreur(page);
    });
  },

  // Damaged and hostile links in the address: each gets its message, and the game goes on with what it
  // played, the shipped levels or the link read before.
  async lienAbime() {
    const cas = [
      ['niveau=1AB*CD', 'caractère interdit'],
      [LIEN_EXEMPLE.slice(0, -4), 'incomplet'],
      [LIEN_EXEMPLE.replace('niveau=1', 'niveau=2'), 'autre version du jeu'],
      [`niveau=1${'A'.repeat(100000)}`, 'trop long'],
      ['bonjour', "n'est pas un lien"],
    ];
    await AvecPage({}, JEU, async (page) => {
      const partie = await OuvrirPartie(page);
      for (const [lien, attendu] of cas) {
        await page.Evaluer(`window.vireluneLienRefuse = undefined; location.hash = ${JSON.stringify(lien)}`);
        await page.Attendre('window.vireluneLienRefuse !== undefined', 5000, `lien « ${lien.slice(0, 40)} » accepté`);
        const message = await page.Evaluer("document.getElementById('partage-message').textContent");
        Verifier(message.includes(attendu) && (await page.Evaluer(Visible('#partage-message'))),
                 `lien « ${lien.slice(0, 40)} » : « ${attendu} » attendu, affiché « ${message} »`);
        const etat = await partie.Etat();
        Verifier(etat.niveau === 1 && etat.menu === true, `le jeu doit rester sur son menu : ${JSON.stringify(etat)}`);
      }
      await page.Evaluer(`location.hash = ${JSON.stringify(LIEN_EXEMPLE)}`);
      await page.Attendre('window.vireluneLienJoue !== undefined', 5000, 'le bon lien après les mauvais');
      await page.Evaluer(`window.vireluneLienRefuse = undefined; location.hash = ${JSON.stringify(cas[1][0])}`);
      await page.Attendre('window.vireluneLienRefuse !== undefined', 5000, 'lien tronqué accepté');
      const etat = await partie.Etat();
      Verifier(etat.niveau === 2, `le niveau du bon lien doit rester en jeu : ${JSON.stringify(etat)}`);
      SansErreur(page);
    });
  },
};

module.exports = { essais, LIEN_EXEMPLE, Cliquer, Visible };
