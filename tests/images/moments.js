// The moments of play whose frames the picture tests compare: each a level, a replay script and where it stops.
'use strict';

// Level-file lines (docs/levels.md): two rows of boxes along X at z = 0, y = 0 (x = 0..5) and y = 1 (x = 0..3),
// the ball on x = 0, y = 0 looking along +X under gravity -Z; objects are added on the boxes, those of the
// second row in sight beside the ball.
const RANGEE = [0, 1, 2, 3, 4, 5].map((x) => `1 ${x} 0 0 0 0 0\n`).join('') + [0, 1, 2, 3].map((x) => `1 ${x} 1 0 0 0 0\n`).join('');
const DEPART = '2 0 0 1 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n';
const SUR_LA_RANGEE = (objets) => `# moment des essais d'images\n${RANGEE}${objets}${DEPART}`;
const CLE_PUIS_SORTIE = SUR_LA_RANGEE('6 1 0 1 0 0 -1\n5 2 1 1 0 0 -1\n');
const CLE_ET_SORTIE_DEVANT = SUR_LA_RANGEE('6 1 0 1 0 0 -1\n5 2 0 1 0 0 -1\n');
const PIEGE = SUR_LA_RANGEE('9 2 0 1 0 0 -1\n9 2 1 1 0 0 -1\n');
const NIVEAU_1 = 'data/niveaux/niveau1.lvl';

// nom: the frame's name; niveau: a shipped level's path or a level's text; numero: the level number it is
// played as (1 starts with the menu); pas: ms a frame; script: the replay, its end event the frame's moment.
const MOMENTS = [
  { nom: 'menu', niveau: NIVEAU_1, numero: 1, script: '500 end\n' },
  { nom: 'survol_d_ouverture', niveau: NIVEAU_1, numero: 1, script: '0 press return\n1500 end\n' },
  // Play started, then the fly-over key lifts the camera above the level.
  { nom: 'survol_en_jeu', niveau: NIVEAU_1, numero: 1, script: '0 press return\n10 press return\n300 press s\n2500 end\n' },
  // The key taken at about 270 ms: its sparks burst round the ball; the exit two cells on opens.
  { nom: 'cle_et_etincelles', niveau: CLE_PUIS_SORTIE, numero: 2, script: '0 press return\n100 press up\n420 end\n' },
  { nom: 'sortie_ouverte', niveau: CLE_PUIS_SORTIE, numero: 2, script: '0 press return\n100 press up\n1500 end\n' },
  { nom: 'victoire', niveau: CLE_ET_SORTIE_DEVANT, numero: 2, script: '0 press return\n100 down up\n400 up up\n2500 end\n' },
  // One step on, the spikes of the trap beside the row are in sight.
  { nom: 'piege', niveau: PIEGE, numero: 2, script: '0 press return\n100 press up\n900 end\n' },
  { nom: 'ballon_creve', niveau: PIEGE, numero: 2, script: '0 press return\n100 down up\n450 up up\n1200 end\n' },
  // The start over void: a fatal fall at once, its message, then the countdown runs out.
  { nom: 'chute', niveau: `# moment des essais d'images\n${DEPART}`, numero: 2, script: '0 press return\n2500 end\n' },
  { nom: 'temps_ecoule', niveau: SUR_LA_RANGEE(''), numero: 2, pas: 100, script: '0 press return\n30500 end\n' },
  // The HUD half-way through level 1: a key icon lit, the countdown bar part spent.
  { nom: 'hud', niveau: NIVEAU_1, numero: 1,
    script: '0 press return\n10 press return\n20 press up\n190 press up\n1000 press left\n14000 end\n' },
];

module.exports = { MOMENTS };
