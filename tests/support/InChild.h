#pragma once

#include <functional>
#include <string>

// Runs body in a forked child and hands back what it returned, through a pipe. The child
// always leaves with _exit. A child that dies or throws gives a text saying so.
std::string InChild(const std::function<std::string()>& body);
