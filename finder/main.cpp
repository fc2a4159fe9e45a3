/*
 * Hands the arguments to runFinder and exits with its result.
 */
#include "application.h"

int main(int argc, char** argv) { return veltrane::runFinder(argc, argv); }
