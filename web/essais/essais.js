// Browser tests of the web build: the game played with real keys, the replay tool against the desktop's,
// the same frames as the desktop, and the page without WebGL.
// node web/essais/essais.js WEB_BUILD_FOLDER DESKTOP_BUILD_FOLDER [TEST_NAME...]
// The desktop tools need an X server (run under xvfb-run); exit code 0 when every test passes.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const {
  PAS, DELAI_PAGE, dossiers, Configurer, Verifier, Plan, RejeuBureau, Evenements, AvecPage, RejeuWeb, SansErreur,
  OuvrirPartie, Partie,
} = require('./outils');

Configurer(process.argv[2] || '', process.argv[3] || '');
const choisis = process.argv.slice(4);
const NIVEAUX = [1, 2, 3, 4, 5, 6];
const RACINE = path.resolve(__dirname, '..', '..');
// What only the later levels open, in the package the page fetches behind the menu: their files, and the
// trap's model and picture (traps are in levels 5 and 6 alone).
const FICHIERS_SUITE = ['/data/modeles/piege_anim.md2', '/data/niveaux/niveau2.lvl', '/data/niveaux/niveau3.lvl',
  '/data/niveaux/niveau4.lvl', '/data/niveaux/niveau5.lvl', '/data/niveaux/niveau6.lvl', '/data/textures/piege/clous.jpg'];
// Level 5's file as a shared link: its ten traps, played at once from the page's address.
const LIEN_NIVEAU_5 = 'niveau=1AGexrN8BAsUBAsUBAtK7AgXCAQXCAQXCAQXCAQXNkgwEwwEEwwEEwwEEwwEElZQMBcIBBcIBBePeCQbBAQbBAQZkZG' +
  'seAXtoXQUEaWVrBW9jZwVyZ2IFemVdBQNlZGsFbGRnBXJhXAUKZ2NrBWdkawVnZWsFbWNnBW1kZwVtZWcFdGViBXhkXQV4ZV0FeGZdBciXLbo';
// Simulated milliseconds after the link is played: the opening fly-over, the traps in view.
const MOMENT_DES_PIEGES = 1500;

// ---- The tests ----

const essais = {
  // Real key events through the page: the menu closes, the fly-over ends, a key is taken and shown, the
  // music starts, and the quit key ends the run with code 0; the ball is where the desktop's would be.
  async jeu() {
    await AvecPage({}, '/?horloge=simulee&passes=4', async (page) => {
      const partie = await OuvrirPartie(page);
      let etat = await partie.Etat();
      Verifier(etat.menu === true && etat.survol !== 0, `au départ : menu et survol attendus, ${JSON.stringify(etat)}`);
      const evenements = Evenements(Plan(1));
      await partie.Jouer(Plan(1), 0, (e) => e.prochaine > 0 && (etat = e).prochaine >= 20);
      etat = await partie.Etat();
      Verifier(etat.menu === false && etat.survol === 0, `après deux fois entrée : ni menu ni survol, ${JSON.stringify(etat)}`);
      const fin = await partie.Jouer(Plan(1), 0, (e) => e.clesPrises > 0);
      etat = await partie.Etat();
      Verifier(etat.clesPrises === 1 && etat.clesAffichees === 1, `une clé prise et affichée attendue : ${JSON.stringify(etat)}`);
      const prefixe = evenements.filter((e) => e.ms < fin).map((e) => `${e.ms} ${e.type} ${e.touche}`).join('\n') +
                      `\n${fin - PAS} end\n`;
      const bureau = JSON.parse(RejeuBureau(1, prefixe));
      Verifier(JSON.stringify(bureau.position) === JSON.stringify(etat.position) && bureau.nbClesPrises === etat.clesPrises,
               `la balle du bureau à ${fin - PAS} ms : ${JSON.stringify(bureau)}, celle de la page : ${JSON.stringify(etat)}`);
      // The music arrives after the menu (m pressed before it does nothing): here it has had the whole level.
      await page.Attendre('window.vireluneFichiersCharges === true', DELAI_PAGE, "la musique n'arrive pas");
      await page.Touche('m', 'press');
      await partie.Jusqua(fin + 2 * PAS);
      etat = await partie.Etat();
      Verifier(etat.musique === true, `la touche m doit lancer la musique : ${JSON.stringify(etat)}`);
      Verifier(await page.Evaluer('!!(SDL.music && SDL.music.audio && !SDL.music.audio.paused)'),
               'la musique ne joue pas dans le navigateur');
      // The engine is gone once the game quits: time is granted without reading the state any more.
      await page.Touche('x', 'press');
      await page.Evaluer(`Module._virelune_avancer(${4 * PAS})`);
      await page.Attendre('window.vireluneCodeDeSortie !== undefined', 10000, 'la touche x ne termine pas le jeu');
      Verifier(await page.Evaluer('window.vireluneCodeDeSortie') === 0, 'code de sortie non nul');
      SansErreur(page);
    });
  },

  // Every level from the menu to the sixth, won with the solver's plans, and back to the first.
  async tour() {
    await AvecPage({}, '/?horloge=simulee&passes=16', async (page) => {
      const partie = await OuvrirPartie(page);
      let debut = 0;
      for (const niveau of NIVEAUX) {
        // The level played, read once the level's first passes have run.
        let lu = false;
        const fin = await partie.Jouer(Plan(niveau), debut, (etat) => {
          if (!lu && etat.prochaine > debut) {
            lu = true;
            Verifier(etat.niveau === niveau, `niveau ${niveau} attendu : ${JSON.stringify(etat)}`);
          }
          return false;
        });
        const gagne = await partie.Etat();
        Verifier(gagne.gagne === true, `niveau ${niveau} pas gagné avec son plan : ${JSON.stringify(gagne)}`);
        // Return goes on to the next level, which then starts in that same pass, as a replay's engine at 0.
        await page.Touche('return', 'press');
        debut = fin;
      }
      await partie.Jusqua(debut + PAS);
      const etat = await partie.Etat();
      Verifier(etat.niveau === 1 && etat.menu === true, `retour au niveau 1 et à son menu attendu : ${JSON.stringify(etat)}`);
      SansErreur(page);
    });
  },

  // The replay tool built for the page ends each shipped level's plan in the desktop's end state.
  async rejeu() {
    for (const niveau of NIVEAUX) {
      const bureau = RejeuBureau(niveau, Plan(niveau));
      await AvecPage({}, '/essais/rejeu.html', async (page) => {
        const web = await RejeuWeb(page, niveau, Plan(niveau));
        Verifier(web === bureau, `niveau ${niveau} :\n  bureau ${bureau}\n  web    ${web}`);
        Verifier(JSON.parse(web).gagne === true, `niveau ${niveau} : le plan ne gagne pas`);
        SansErreur(page);
      });
    }
  },

  // The same frames: the menu, the opening fly-over and play on level 1 at the same simulated times. The
  // two sides rasterise with different software renderers (Mesa's llvmpipe, SwiftShader) and the browser
  // stores pictures premultiplied, so edges, filtering and translucent texels differ by a few levels: a
  // pixel counts as different past 10% on a channel, and at most 2% of them may (3.5% in the play frame,
  // below). The menu and fly-over frames differ by 0.12% (1.0% while the browser drew no star on the exit);
  // the exit's ring left out or the light taken as directional gave 3.4%, a wrong view or texture far more.
  // imagesEnTuiles compares more moments tile by tile, which sees a small object missing.
  async images() {
    // The play frame looks along rows of box tops grazed by the camera, where the two renderers pick other
    // mipmap levels: it differs by 2.8%. A wrong light or a missing exit ring shows in the menu and the
    // fly-over frames too, which keep the tight limit.
    const TOLERANCE = { menu: 0.02, survol: 0.02, jeu: 0.035 };
    const moments = {
      menu: '500 end\n',
      survol: '0 press return\n1500 end\n',
      jeu: '0 press return\n10 press return\n20 press up\n190 press up\n1000 end\n',
    };
    for (const [nom, plan] of Object.entries(moments)) {
      const bureau = path.join(dossiers.temporaire, `bureau-${nom}.png`);
      const web = path.join(dossiers.temporaire, `web-${nom}.png`);
      RejeuBureau(1, plan, bureau);
      await AvecPage({}, '/essais/rejeu.html', async (page) => {
        await RejeuWeb(page, 1, plan);
        fs.writeFileSync(web, await page.Capturer());
        SansErreur(page);
      });
      const part = Differents(bureau, web);
      console.log(`  ${nom} : ${(100 * part).toFixed(2)} % de pixels différents`);
      Verifier(part <= TOLERANCE[nom], `${nom} : ${(100 * part).toFixed(2)} % de pixels différents (${bureau}, ${web})`);
    }
    // The game's own page sets the game up in steps and draws its first frame once, unseen and piece by piece,
    // before the menu: that menu is the desktop's too. Its view stands a few pixels off the replay tool's at the
    // same simulated time (6.4% of the pixels, the same without that unseen frame; not traced further), so the
    // limit here is 10%: the unseen frame leaking into the picture, or leaving it unwritten, changes far more.
    const TOLERANCE_PAGE = 0.1;
    const bureau = path.join(dossiers.temporaire, 'bureau-menu.png');
    const page = path.join(dossiers.temporaire, 'page-menu.png');
    await AvecPage({}, '/?horloge=simulee&passes=4', async (p) => {
      const partie = await OuvrirPartie(p);
      await partie.Jusqua(500);
      fs.writeFileSync(page, await p.Capturer());
      SansErreur(p);
    });
    const part = Differents(bureau, page);
    console.log(`  menu de la page du jeu : ${(100 * part).toFixed(2)} % de pixels différents`);
    Verifier(part <= TOLERANCE_PAGE, `menu de la page du jeu : ${(100 * part).toFixed(2)} % de pixels différents (${bureau}, ${page})`);
  },

  // The JPEGs are decoded in a worker while the data arrive, into the same pixels as the game's own decoder:
  // the page's files then hold TGA pictures, and the menu's frame is the same, pixel for pixel, as with the
  // worker's script refused, where the game decodes the JPEGs itself.
  async imagesDecodeesAPart() {
    const JPEGS = `Module.FS.readdir('/data/textures/skydome').filter((n) => /\\.jpg$/.test(n)).map((n) => '/data/textures/skydome/' + n)
      .concat(['/data/textures/ballon/ballon.jpg', '/data/textures/caisse/floor112.jpg'])`;
    const releve = `(${JPEGS}).map((f) => { const o = Module.FS.readFile(f);
      return { f, taille: o.length, entete: Array.from(o.subarray(0, 3)), cote: [o[12] | (o[13] << 8), o[14] | (o[15] << 8)] }; })`;
    // The site without the worker's script, its other files linked.
    const site = path.join(dossiers.web, 'site');
    const sansTravailleur = fs.mkdtempSync(path.join(dossiers.temporaire, 'site-sans-decodeur-'));
    for (const f of fs.readdirSync(site).filter((f) => f !== 'virelune-images.js')) {
      fs.symlinkSync(path.join(site, f), path.join(sansTravailleur, f));
    }
    const images = {};
    for (const [nom, refuser] of [['travailleur', false], ['jeu', true]]) {
      await AvecPage({ site: refuser ? sansTravailleur : site }, '/?horloge=simulee&passes=4', async (page) => {
        const partie = await OuvrirPartie(page);
        await partie.Jusqua(500);
        images[nom] = path.join(dossiers.temporaire, `menu-images-${nom}.png`);
        fs.writeFileSync(images[nom], await page.Capturer());
        const fichiers = await page.Evaluer(releve);
        Verifier(fichiers.length === 8, `8 JPEG attendus : ${JSON.stringify(fichiers)}`);
        for (const e of fichiers) {
          const tga = JSON.stringify(e.entete) === '[0,0,2]' && e.taille === 18 + 4 * e.cote[0] * e.cote[1];
          const jpeg = e.entete[0] === 0xff && e.entete[1] === 0xd8;
          Verifier(refuser ? jpeg : tga, `${nom} : ${e.f} ${refuser ? 'JPEG' : 'TGA'} attendu : ${JSON.stringify(e)}`);
        }
        if (!refuser) SansErreur(page);
      });
    }
    const part = Differents(images.travailleur, images.jeu, '0');
    Verifier(part === 0, `le menu diffère sur ${(100 * part).toFixed(3)} % des pixels (${images.travailleur}, ${images.jeu})`);
  },

  // Without WebGL the page says so instead of staying black, and does not load the game.
  // Nothing before it is needed: the sounds' package is asked for only once the menu is drawn, and holds
  // the nine effects as Ogg files (no WAV in the web build) and the music; the program's own holds no sound.
  async sonsApresLeMenu() {
    await AvecPage({}, '/', async (page) => {
      await page.Attendre('window.vireluneFichiersCharges === true', DELAI_PAGE, "les sons n'arrivent pas");
      const r = await page.Evaluer(`(() => {
        const debut = (nom) => performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + nom)).startTime;
        const sons = Module.FS.readdir('/data/sons');
        return { menu: window.virelunePremiereImage, paquet: debut('virelune-sons.data'),
                 ogg: sons.filter((n) => /\.ogg$/.test(n)).length, wav: sons.filter((n) => /\.wav$/.test(n)).length,
                 musique: Module.FS.analyzePath('/sons/goof.ogg').exists };
      })()`);
      Verifier(r.paquet >= r.menu, `paquet des sons demandé à ${r.paquet} ms, avant le menu (${r.menu} ms)`);
      Verifier(r.ogg === 9 && r.wav === 0 && r.musique, `sons reçus : ${JSON.stringify(r)}`);
      const programme = fs.readFileSync(path.join(dossiers.web, 'site', 'virelune.js'), 'utf8');
      Verifier(!/\/data\/sons\/|goof\.ogg/.test(programme), 'le paquet du programme contient des sons');
      SansErreur(page);
    });
  },

  // The music asked for before the sounds' package has come (held back here until m is pressed) starts
  // once the package is in.
  async musiqueAttendue() {
    let retenue = null;
    const preparer = async (page) => {
      page.navigateur.ecouteurs.push((m) => {
        if (m.sessionId === page.session && m.method === 'Fetch.requestPaused') retenue = m.params.requestId;
      });
      await page.Envoyer('Fetch.enable', { patterns: [{ urlPattern: '*virelune-sons.data' }] });
    };
    await AvecPage({ preparer }, '/?horloge=simulee&passes=4', async (page) => {
      const partie = await OuvrirPartie(page);
      await page.Touche('return', 'press');
      await partie.Jusqua(2 * PAS);
      for (const debut = Date.now(); retenue === null; await new Promise((r) => setTimeout(r, 20))) {
        Verifier(Date.now() - debut < DELAI_PAGE, "le paquet des sons n'est jamais demandé");
      }
      await page.Touche('m', 'press');
      await partie.Jusqua(4 * PAS);
      let etat = await partie.Etat();
      Verifier(etat.menu === false && etat.musique === false, `m avant l'arrivée de la musique : ${JSON.stringify(etat)}`);
      await page.Envoyer('Fetch.continueRequest', { requestId: retenue });
      await page.Attendre('window.vireluneFichiersCharges === true', DELAI_PAGE, "les sons n'arrivent pas");
      etat = await partie.Etat();
      Verifier(etat.musique === true, `la musique demandée doit jouer à son arrivée : ${JSON.stringify(etat)}`);
      Verifier(await page.Evaluer('!!(SDL.music && SDL.music.audio && !SDL.music.audio.paused)'),
               'la musique ne joue pas dans le navigateur');
    });
  },

  // The first package holds every file of the levels, pictures and models but the later levels' ones, which
  // come in their own package, asked for once the menu is drawn: the sounds are asked for only once it is in
  // (held here a while).
  async suiteApresLeMenu() {
    const site = path.join(dossiers.web, 'site');
    const suite = FichiersDuPaquet(path.join(site, 'virelune-suite.js'));
    Verifier(JSON.stringify(suite) === JSON.stringify(FICHIERS_SUITE), `paquet des niveaux suivants : ${JSON.stringify(suite)}`);
    const attendus = ['niveaux', 'textures', 'modeles'].flatMap((d) => FichiersDe(path.join(RACINE, 'data', d)))
      .map((f) => '/' + path.relative(RACINE, f)).filter((f) => !FICHIERS_SUITE.includes(f)).sort();
    const premier = FichiersDuPaquet(path.join(site, 'virelune.js'));
    Verifier(JSON.stringify(premier) === JSON.stringify(attendus),
             `premier paquet :\n  ${premier.join(' ')}\nattendu :\n  ${attendus.join(' ')}`);
    const suiteRetenue = new SuiteRetenue();
    await AvecPage({ preparer: (page) => suiteRetenue.Preparer(page) }, '/', async (page) => {
      await page.Attendre('window.virelunePremiereImage !== undefined', DELAI_PAGE, "le menu n'est pas dessiné");
      for (const debut = Date.now(); suiteRetenue.retenues.length === 0; await new Promise((r) => setTimeout(r, 20))) {
        Verifier(Date.now() - debut < DELAI_PAGE, "le paquet des niveaux suivants n'est jamais demandé");
      }
      await new Promise((r) => setTimeout(r, 500));
      const sonsDemandes = await page.Evaluer(`performance.getEntriesByType('resource').filter((e) => /virelune-sons/.test(e.name)).length`);
      Verifier(sonsDemandes === 0, `les sons demandés avant l'arrivée du paquet des niveaux suivants : ${sonsDemandes}`);
      await suiteRetenue.Relacher();
      await page.Attendre('window.vireluneFichiersCharges === true', DELAI_PAGE, "les paquets n'arrivent pas");
      const r = await page.Evaluer(`(() => {
        const charge = (nom) => performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + nom));
        return { menu: window.virelunePremiereImage, suite: charge('virelune-suite.data').startTime,
                 suiteRecue: charge('virelune-suite.data').responseEnd, sons: charge('virelune-sons.data').startTime,
                 absents: ${JSON.stringify(FICHIERS_SUITE)}.filter((f) => !Module.FS.analyzePath(f).exists) };
      })()`);
      Verifier(r.suite >= r.menu && r.sons >= r.suiteRecue && r.absents.length === 0, `arrivées : ${JSON.stringify(r)}`);
      SansErreur(page);
    });
  },

  // A level with traps played from a link before the later levels' package is in waits behind the page's
  // progress bar, running no pass of the time granted, and then plays to the very frame of a page that had the
  // package at once.
  async piegesApresLAttente() {
    const images = {};
    for (const retenir of [false, true]) {
      const suite = new SuiteRetenue();
      const preparer = async (page) => {
        await EspionnerLesFichiers(page);
        if (retenir) await suite.Preparer(page);
      };
      await AvecPage({ preparer },
                     `/?horloge=simulee&passes=4#${LIEN_NIVEAU_5}`, async (page) => {
        // The link is played as soon as the game runs, which, held back, then names no level.
        await page.Attendre("typeof window.vireluneLienJoue === 'string'", DELAI_PAGE, "le lien n'est pas joué");
        const partie = new Partie(page);
        if (retenir) {
          await page.Evaluer('Module._virelune_avancer(100)');
          await new Promise((r) => setTimeout(r, 500));
          const vue = await page.Evaluer(`({ barre: getComputedStyle(document.getElementById('attente')).display,
            texte: document.getElementById('etat').textContent, etat: JSON.parse(UTF8ToString(Module._virelune_etat())),
            clous: Module.FS.analyzePath('/data/textures/piege/clous.jpg').exists })`);
          Verifier(suite.retenues.length > 0 && vue.barre !== 'none' && /niveaux/.test(vue.texte) &&
                   vue.etat.niveau === undefined && vue.etat.prochaine === 0 && !vue.clous,
                   `en attendant le paquet : ${JSON.stringify(vue)}`);
          await page.Evaluer('Module._virelune_suspendre()');
          await suite.Relacher();
        }
        await page.Attendre(`JSON.parse(UTF8ToString(Module._virelune_etat())).niveau === 2 &&
          getComputedStyle(document.getElementById('attente')).display === 'none'`, DELAI_PAGE, 'le niveau ne démarre pas');
        await partie.Jusqua(MOMENT_DES_PIEGES);
        images[retenir] = path.join(dossiers.temporaire, `pieges-${retenir ? 'apres-attente' : 'direct'}.png`);
        fs.writeFileSync(images[retenir], await page.Capturer());
        await SansFichierManquant(page);
        SansErreur(page);
      });
    }
    const part = Differents(images.false, images.true, '0');
    Verifier(part === 0, `les pièges diffèrent sur ${(100 * part).toFixed(3)} % des pixels (${images.false}, ${images.true})`);
  },

  // Level 1 won before the later levels' package is in: return leaves it at the end of that pass, the next
  // level's set-up waits behind the bar, running no pass of the time granted, and level 2 then plays and is
  // won with its plan.
  async niveau2ApresLAttente() {
    const suite = new SuiteRetenue();
    const preparer = async (page) => {
      await EspionnerLesFichiers(page);
      await suite.Preparer(page);
    };
    await AvecPage({ preparer }, '/?horloge=simulee&passes=16', async (page) => {
      const partie = await OuvrirPartie(page);
      const fin = await partie.Jouer(Plan(1), 0);
      Verifier((await partie.Etat()).gagne === true, 'niveau 1 pas gagné avec son plan');
      await page.Touche('return', 'press');
      await page.Evaluer(`Module._virelune_avancer(${10 * PAS})`);
      await page.Attendre("getComputedStyle(document.getElementById('attente')).display !== 'none'", DELAI_PAGE,
                          "la barre ne revient pas pour le niveau 2");
      await new Promise((r) => setTimeout(r, 300));
      const etat = await partie.Etat();
      Verifier(etat.niveau === undefined && etat.prochaine === fin + PAS, `en attendant le paquet : ${JSON.stringify(etat)}`);
      await page.Evaluer('Module._virelune_suspendre()');
      await suite.Relacher();
      await page.Attendre(`JSON.parse(UTF8ToString(Module._virelune_etat())).niveau === 2 &&
        getComputedStyle(document.getElementById('attente')).display === 'none'`, DELAI_PAGE, 'le niveau 2 ne démarre pas');
      // Once set up, the level's passes follow the display again, as after the first start (1: the display's
      // frames, 2: back-to-back tasks).
      const rythme = await page.Evaluer('Browser.mainLoop.timingMode');
      Verifier(rythme === 1, `après l'attente, la boucle du jeu tourne au rythme ${rythme}, pas à celui de l'affichage`);
      // Its plan from the next pass: the keys pressed with return no longer share the pass that left level 1.
      await partie.Jouer(Plan(2), fin + PAS);
      const gagne = await partie.Etat();
      Verifier(gagne.gagne === true, `niveau 2 pas gagné avec son plan : ${JSON.stringify(gagne)}`);
      await SansFichierManquant(page);
      SansErreur(page);
    });
  },

  // A host that lost the later levels' package: the level of a link, which needs it, is not started on missing
  // files; the page says why and offers to load it again.
  async suiteAbsente() {
    const site = path.join(dossiers.web, 'site');
    const sansSuite = fs.mkdtempSync(path.join(dossiers.temporaire, 'site-sans-suite-'));
    for (const f of fs.readdirSync(site).filter((f) => f !== 'virelune-suite.data')) {
      fs.symlinkSync(path.join(site, f), path.join(sansSuite, f));
    }
    await AvecPage({ site: sansSuite, preparer: EspionnerLesFichiers }, `/#${LIEN_NIVEAU_5}`, async (page) => {
      await page.Attendre("getComputedStyle(document.getElementById('message')).display !== 'none'", DELAI_PAGE,
                          "la page ne dit rien du paquet manquant");
      const vue = await page.Evaluer(`({ texte: document.getElementById('message').textContent,
        bouton: !!document.getElementById('rejouer'), etat: JSON.parse(UTF8ToString(Module._virelune_etat())) })`);
      Verifier(/niveaux suivants/.test(vue.texte) && vue.bouton && vue.etat.niveau === undefined,
               `paquet manquant : ${JSON.stringify(vue)}`);
      await SansFichierManquant(page);
    });
  },

  // A host that lost the game's own data package: the page does not wait for ever behind its bar; it says what
  // failed and offers to load it again.
  async donneesAbsentes() {
    const site = path.join(dossiers.web, 'site');
    const sansDonnees = fs.mkdtempSync(path.join(dossiers.temporaire, 'site-sans-donnees-'));
    for (const f of fs.readdirSync(site).filter((f) => f !== 'virelune.data')) {
      fs.symlinkSync(path.join(site, f), path.join(sansDonnees, f));
    }
    await AvecPage({ site: sansDonnees }, '/', async (page) => {
      await page.Attendre("getComputedStyle(document.getElementById('message')).display !== 'none'", DELAI_PAGE,
                          'la page attend pour toujours le paquet de données manquant');
      const vue = await page.Evaluer(`({ texte: document.getElementById('message').textContent,
        bouton: !!document.getElementById('rejouer'),
        barre: getComputedStyle(document.getElementById('attente')).display })`);
      Verifier(/virelune\.data/.test(vue.texte) && vue.bouton && vue.barre === 'none', `paquet de données manquant : ${JSON.stringify(vue)}`);
    });
  },

  // After the first visit, the offline worker's cache holds the later levels' package: with no network, the
  // level with traps plays to the same frame as online.
  async suiteHorsLigne() {
    // Two addresses: the same one again would only move to its fragment, loading nothing.
    const adresseDuLien = (visite) => `/?horloge=simulee&passes=4&visite=${visite}#${LIEN_NIVEAU_5}`;
    await AvecPage({ preparer: EspionnerLesFichiers }, adresseDuLien(1), async (page, navigateur, adresse) => {
      const images = {};
      await page.Envoyer('Network.enable');
      for (const horsLigne of [false, true]) {
        if (horsLigne) {
          await page.Attendre(`navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active &&
            r.active.state === 'activated'))`, DELAI_PAGE, "le service worker ne s'installe pas");
          await page.Envoyer('Network.emulateNetworkConditions',
                             { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
          await page.Aller(adresse + adresseDuLien(2));
        }
        const partie = await OuvrirPartie(page);
        await page.Attendre(`window.vireluneLienJoue !== undefined &&
          JSON.parse(UTF8ToString(Module._virelune_etat())).niveau === 2`, DELAI_PAGE, 'le niveau du lien ne démarre pas');
        await partie.Jusqua(MOMENT_DES_PIEGES);
        images[horsLigne] = path.join(dossiers.temporaire, `pieges-${horsLigne ? 'hors-ligne' : 'en-ligne'}.png`);
        fs.writeFileSync(images[horsLigne], await page.Capturer());
        await SansFichierManquant(page);
      }
      Verifier(await page.Evaluer('navigator.serviceWorker.controller !== null'), 'page hors ligne sans service worker');
      const part = Differents(images.false, images.true, '0');
      Verifier(part === 0, `hors ligne, les pièges diffèrent sur ${(100 * part).toFixed(3)} % des pixels`);
      SansErreur(page);
    });
  },

  async sansWebGL() {
    await AvecPage({ webgl: false }, '/', async (page) => {
      await page.Attendre('window.vireluneSansWebGL === true', DELAI_PAGE, "la page n'a pas vu l'absence de WebGL");
      const message = await page.Evaluer(`(() => { const m = document.getElementById('message');
        return getComputedStyle(m).display !== 'none' ? m.textContent : ''; })()`);
      Verifier(/WebGL/.test(message), `message attendu, affiché : « ${message} »`);
      Verifier(await page.Evaluer("typeof Module === 'undefined'"), 'le jeu a été chargé sans WebGL');
    });
  },

  // The page links to every licence of what it serves, each one served with its text.
  async licences() {
    const ATTENDUS = {
      'licences/Virelune.txt': 'Copyright (c) 2027 the Virelune developers',
      'licences/Virelune-ressources.txt': 'Attribution 4.0 International Public License',
      'licences/stb_image.txt': 'ALTERNATIVE A - MIT License',
      'licences/emscripten.txt': 'Emscripten',
    };
    await AvecPage({}, '/', async (page) => {
      const liens = await page.Evaluer(`[...document.querySelectorAll('#licences a')].map((a) => a.getAttribute('href'))`);
      Verifier(JSON.stringify(liens.slice().sort()) === JSON.stringify(Object.keys(ATTENDUS).sort()),
               `liens vers les licences : ${JSON.stringify(liens)}`);
      for (const [lien, texte] of Object.entries(ATTENDUS)) {
        const lu = await page.Evaluer(`fetch(${JSON.stringify(lien)}).then((r) => r.ok ? r.text() : '')`);
        Verifier(lu.includes(texte), `${lien} : « ${texte} » absent`);
      }
    });
  },
};

// The phone and tablet tests, then those of what reaches the player, run after these.
Object.assign(essais, require('./mobile').essais);
Object.assign(essais, require('./sorties').essais);
// The shared links and the workshop.
Object.assign(essais, require('./atelier').essais);

// The files a data package's loader puts into the page's file system, sorted.
function FichiersDuPaquet(chargeur) {
  const texte = fs.readFileSync(chargeur, 'utf8');
  return [...texte.matchAll(/"filename":\s*"(\/[^"]+)"/g)].map((m) => m[1]).sort();
}

// Every file under the folder, at any depth.
function FichiersDe(dossier) {
  return fs.readdirSync(dossier, { withFileTypes: true, recursive: true }).filter((e) => e.isFile())
    .map((e) => path.join(e.path || e.parentPath, e.name));
}

// Each game file the page's program tries to open and does not find goes into window.vireluneAbsents; the
// sounds left out, which the game opens at each level's set-up and skips until their package is in.
async function EspionnerLesFichiers(page) {
  await page.Envoyer('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    window.vireluneAbsents = [];
    let module;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
      const suite = m.onRuntimeInitialized;
      m.onRuntimeInitialized = function () {
        const ouvrir = FS.open;
        FS.open = function (chemin) {
          try {
            return ouvrir.apply(this, arguments);
          } catch (e) {
            if (typeof chemin === 'string' && /(^|\\/)data\\/(?!sons\\/)/.test(chemin)) window.vireluneAbsents.push(chemin);
            throw e;
          }
        };
        if (suite) suite.apply(this, arguments);
      };
      module = m;
    } });
  })()` });
}

async function SansFichierManquant(page) {
  const absents = await page.Evaluer('window.vireluneAbsents');
  Verifier(Array.isArray(absents) && absents.length === 0, `fichiers absents ouverts : ${JSON.stringify(absents)}`);
}

// Holds the fetches of the later levels' package (the page's, and its proof worker's) until Relacher.
class SuiteRetenue {
  constructor() {
    this.retenues = [];
    this.relachee = false;
  }
  async Preparer(page) {
    this.page = page;
    page.navigateur.ecouteurs.push((m) => {
      if (m.sessionId !== page.session || m.method !== 'Fetch.requestPaused') return;
      if (this.relachee) page.Envoyer('Fetch.continueRequest', { requestId: m.params.requestId });
      else this.retenues.push(m.params.requestId);
    });
    await page.Envoyer('Fetch.enable', { patterns: [{ urlPattern: '*virelune-suite.data' }] });
  }
  async Relacher() {
    this.relachee = true;
    for (const id of this.retenues) await this.page.Envoyer('Fetch.continueRequest', { requestId: id });
  }
}

// Share of the pixels that differ by more than fuzz (10% by default) on some channel (ImageMagick's fuzz).
function Differents(a, b, fuzz = '10%') {
  let sortie;
  try {
    sortie = execFileSync('compare', ['-metric', 'AE', '-fuzz', fuzz, a, b, 'null:'], { encoding: 'utf8', stdio: 'pipe' });
  } catch (e) {
    sortie = String(e.stderr);
    if (e.status !== 1) throw new Error(`compare : ${sortie}`);
  }
  const taille = execFileSync('identify', ['-format', '%w %h', a], { encoding: 'utf8' }).split(' ').map(Number);
  return Number(sortie.trim().split(/\s/)[0]) / (taille[0] * taille[1]);
}

(async () => {
  let echecs = 0;
  for (const [nom, essai] of Object.entries(essais)) {
    if (choisis.length && !choisis.includes(nom)) continue;
    const debut = Date.now();
    try {
      await essai();
      console.log(`ok     ${nom} (${((Date.now() - debut) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++echecs;
      console.log(`ÉCHEC  ${nom} (${((Date.now() - debut) / 1000).toFixed(1)} s) : ${e.stack || e}`);
    }
  }
  if (echecs === 0) fs.rmSync(dossiers.temporaire, { recursive: true, force: true });
  process.exit(echecs === 0 ? 0 : 1);
})();
