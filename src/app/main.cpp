// sugary: the desktop game (placeholder until the desktop front end lands).
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && !strcmp(argv[1], "--help")) {
        printf("sugary: the Sugary Glen desktop game\n");
        return 0;
    }
    fprintf(stderr, "sugary: the desktop front end is not built yet\n");
    return 1;
}
