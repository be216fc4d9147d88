#include "uuidtool/IdentityTool.h"

// TarvoCreateUUID <product word>: gives the installation its identifier; always ends with 0.
int main(int argc, char** argv) {
    return RunIdentityTool(ProductWordFromArguments(argc, argv));
}
