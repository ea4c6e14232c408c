// Trivek: takes no arguments, reads no environment and no initialisation file.
#include "ui/platform/application.h"
#include "ui/platform/system_clock.h"
#include "ui/shell/trivek_app.h"

int main(int argc, char** argv) {
  trivek::TApplication application(argc, argv);
  trivek::TSystemClock clock;
  trivek::TTrivekApp app(clock);
  return app.Run();
}
