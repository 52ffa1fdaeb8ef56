// The path and bullet authoring tool; `tamrel_author --help` lists its commands.

#include <iostream>

#include "tools/author/AuthorCommands.h"

int main(int argc, char** argv) {
    return author::RunAuthor(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
