#pragma once

// The fragments held of one hero.
struct HeroGuideItem {
  int heroID = 0;
  int count = 0;
};
