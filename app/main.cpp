// The game client's entry point (app/ClientMain.h).

#include "app/ClientMain.h"

int main(int argc, char** argv) { return app::ClientMain(argc, argv); }
