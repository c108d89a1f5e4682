/*
 * Declares the getters of enquiry.cpp; every output comes back through a reference, except that
 * IIXSIZ and IIYSIZ return IQMAXX and IQMAXY directly.
 */
#pragma once
// Enquiry routines: each copies library state into its arguments and changes nothing.
namespace strakel::graphics {

void GETVER(int& IVERSN, int& IRELSE);
void GETTRM(int& ITERM, int& IBAUD);
void GETMOD(int& IVDU, int& IGRF, int& IBLK, int& IERS, int& IGIN, int& IWRT);
void GETWIN(int& IWIN, float& XMIN, float& XMAX, float& YMIN, float& YMAX);
void GETUNI(int& IUN);
// Outputs in order: world point, paper point, paper clip end, device point.
void GETXYD(float& X, float& Y, float& TX, float& TY, float& CX, float& CY, int& IX, int& IY);
void GETLIN(int& ITYPE, int& IDRAW, int& IGAP);
void GETCSZ(int& ICSZ);
void GETPIX(float& RATIOX, int& IPIX, float& AWID);
void GETPIY(float& RATIOY, int& IPIY, float& AHGT);
void GET_RAST_SIZ(int& IX, int& IY);
int IIXSIZ();
int IIYSIZ();
void GETCOL(int& IENABL, int& IMODE, int& ISEL);
void GETDIS(int& IOVER0, int& IOVER1, int& IOVER2, int& IOVER3, int& IFLASH);
void GETWRP(int& IOVER0, int& IOVER1, int& IOVER2, int& IOVER3);

} // namespace strakel::graphics
