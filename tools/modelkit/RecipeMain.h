#pragma once
// Each model recipe defines buildModel(); the shared main() writes the result to the path
// given on the command line and prints the triangle count.
#include "modelkit/Model.h"

/// The recipe: fills the model. Its name is the model's file name.
void buildModel(modelkit::Model& model);

// The runner names the model after its output file (models/<Name>.glb).
