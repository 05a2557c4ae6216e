/*
 * Hands the command line to the printer application and returns its exit status.
 */
#include "printer/printer_app.h"

int main(int argc, char** argv) { return kelvora::RunPrinterApp(argc, argv); }
