// Test support: the one translation unit that compiles stb_image_write's functions, and stb_image's for the
// tests that read pictures themselves.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
