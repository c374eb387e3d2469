#pragma once
// The arguments an outside program of the browser or application list gets.
#include <string>
#include <vector>

// The template split into arguments as a command line is (blanks separate, double quotes group
// and are dropped), "%1" replaced by the target inside each; an empty template gives the target
// as the one argument.
std::vector<std::string> RunWithArguments(const std::string& paramTemplate,
                                          const std::string& target);
