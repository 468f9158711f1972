#pragma once
#include "services/analytics/report_manager_base.h"

// Sends to Firebase, only once Firebase is ready; until then its records wait. Once Firebase
// has failed nothing can be sent: the waiting records and every later one are dropped, with
// one log line.
class FirebaseReportManager : public ReportManagerBase {
 public:
  void Report() override;
  // False (and the record dropped) once Firebase has failed.
  bool Accept(ReportData data);

 private:
  bool DropIfFailed();
  bool dropLogged_ = false;
};
