/*
 * Holds the one shared TProgramState, built on the first call.
 */
#include "project/programstate.h"

TProgramState& Program() {
  static TProgramState state;
  return state;
}
