#include "framework/resources.h"
#include "framework/win_app.h"
#include "res/sorone_rc.h"
#include "ui/sorone_app.h"

// The one application object, built before the framework's entry runs.
CSoroneApp theApp;

int main(int argc, char** argv) {
    RegisterResourceScript(SoroneResources());
    return AfxWinMain(argc, argv);
}
