// A Windows program that holds the resources and nothing else, so that they are checked
// apart from the real program.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return 0;
}
