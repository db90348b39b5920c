// The program entry: the application object, the framework's globals in order, then the
// start-up sequence.

#include "framework/framework_globals.h"
#include "startup/ui/program_services.h"

int main(int argc, char** argv) {
    quill::TQuillApplication app(argc, argv);
    quill::TFrameworkGlobals globals;
    quill::TProgramServices services;
    return quill::RunProgramEntry(services);
}
