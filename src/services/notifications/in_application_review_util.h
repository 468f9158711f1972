#pragma once
#include "engine/routine/routine.h"

// Opens the store's in-app review flow; whether anything shows is the store's decision, and a
// failure is only logged.
class InApplicationReviewUtil {
 public:
  static void OpenReview();

 private:
  static engine::Routine ReviewRoutine();
};
