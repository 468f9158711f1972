#pragma once

// The fragments held of one car or trail.
struct CarSaveItem {
  int ID = 0;
  int count = 0;
};
