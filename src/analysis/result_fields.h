#pragma once
// Results of the last analysis as the exports, the report and the display name them, worked
// out once for all: sigma z of plane strain at the nodes, the reactions apart from the applied
// loads, and each element's own stresses beside the averaged ones.
#include <array>
#include <vector>

namespace strakel::analysis {

// Per node (index 1..TOTNOD), the mean Poisson's ratio of the continuum elements that meet
// there; FALLBACK for a node that no continuum element reaches.
std::vector<double> nodeMeanPoisson(double fallback = 0.0);

// Sigma z of plane strain at node N, nu (sigma x + sigma y) of the averaged stresses, with the
// node's entry of MEAN_NU (from nodeMeanPoisson).
double planeStrainSigmaZ(const std::vector<double>& meanNu, int N);

// The reaction at freedom I: the support's force at a restrained freedom (the listing's value,
// which already leaves out a load applied there), 0 at a free one.
double freedomReaction(int I);

// The applied point loads per freedom (index 1..TOTDOF), wherever they stand; of several rows
// on one freedom the last, as the analysis applies them.
std::vector<double> freedomLoads();

// An element's own stresses: the mean over its nodes of the rows of AVERAGE (1-3 sigma x, y,
// tau xy or 1-4 sigma r, z, theta, tau rz; 4 is sigma z = nu (sigma x + sigma y) in plane
// strain and 0 in plane stress; 5-7 principal, 8 maximum shear, 9 von Mises), so a jump
// between materials that the nodal averages smooth out stays visible. False for rods.
bool elementStresses(int IELEM, std::array<double, 9>& stresses);

// A rod's axial stress and axial force; false for other elements.
bool rodForces(int IELEM, double& stress, double& force);

} // namespace strakel::analysis
