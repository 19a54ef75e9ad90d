#include "monitor/run_monitor.h"

#include "monitor/monitor_dialog.h"

void RunMonitor(TStatsContext& context) {
  TMonitorDialog dialog(context);
  context.Program.Desktop().ExecView(dialog);
}
