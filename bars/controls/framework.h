#pragma once
// The bar framework's start and end, once per process: before the first form the item classes
// are registered with their controls, the menu windows' maker installed and the drag cursors
// drawn; after the last form all go again, the classes in reverse order. The program holds one
// TbxBarFramework for its run.
//
// The framework runs on the system as it is now: the version flags answer the newest system
// and the optional system functions (mouse-leave tracking, translucent and animated windows)
// are always there, through Qt.
struct TbxSystemVersion {
  bool Win9x = false;
  bool Win95 = false;
  bool Win98OrNT5 = true;
};
inline constexpr TbxSystemVersion kSystemVersion;

void StartBarFramework();
void StopBarFramework();

class TbxBarFramework {
 public:
  TbxBarFramework() { StartBarFramework(); }
  ~TbxBarFramework() { StopBarFramework(); }
  TbxBarFramework(const TbxBarFramework&) = delete;
  TbxBarFramework& operator=(const TbxBarFramework&) = delete;
};
