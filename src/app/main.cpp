#include "app/kelvora_app.h"

int main(int argc, char** argv) { return kelvora::CKelvoraApp().Run(argc, argv); }
