// Test support: small WAV files written by the tests themselves.
#ifndef VIRELUNE_TESTS_WAV_TEST_H
#define VIRELUNE_TESTS_WAV_TEST_H

#include <string>

// A 44100 Hz 16-bit stereo square wave of the given length (milliseconds) and amplitude (0 to 32767).
std::string WavCarre(int millisecondes, int amplitude);

#endif
