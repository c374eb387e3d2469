/*
 * Holds the one program-wide state, made on the first call.
 */
#include "project/mainwindow.h"

TProgramState& Program() {
  static TProgramState state;
  return state;
}
