#include "shell/Main.h"

int main(int argc, char **argv)
{
    return Labrik::Main(argc, argv);
}
