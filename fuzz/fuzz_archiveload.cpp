// The project loader on archives: the input follows an archive header, so
// every run walks the entries and their extraction.
#define HM_FUZZ_PREFIX "[Room]\nFileVersion=1110\nEncoding=utf-8\nCompression=zlib\n\n"
#include "fuzz_projectload.cpp"
