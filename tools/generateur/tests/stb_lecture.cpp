// The one translation unit of the checks that compiles the stb readers (PNG and Ogg Vorbis).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_vorbis.h>
