// The game page's sound device: every sound plays through the page's audio elements, so none needs Web Audio.
#include <SDL_mixer.h>

namespace {

// As many channels as the browser's SDL opens with its device: at most this many effects at once.
const int CANAUX_DE_MIXAGE = 32;

}  // namespace

extern "C" {

// The browser's SDL opens its device by making a Web Audio context, a long wait on the page's thread at the
// game's start (a quarter of a second on a slow phone), although the page plays every effect and the music
// through audio elements (see SDL_canPlayWithWebAudio in index.html): here the device is only its channels.
// The rate, format and chunk size are the browser's own business for audio elements.
int Mix_OpenAudio(int, Uint16, int, int) {
  Mix_AllocateChannels(CANAUX_DE_MIXAGE);
  return 0;
}

}  // extern "C"
