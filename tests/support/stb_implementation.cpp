// Test support: the one translation unit that compiles stb_image_write's functions.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
