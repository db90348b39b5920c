// The program entry: the application object, the framework's globals in order, then the
// start-up sequence.

#include "app/program_services.h"
#include "framework/links/framework_globals.h"

int main(int argc, char** argv) {
    quill::TQuillApplication app(argc, argv);
    quill::TFrameworkGlobals globals;
    quill::TProgramServices services;
    return quill::RunProgramEntry(services);
}
