#pragma once
// Starting values of the analog format, so its controls show something sensible before the device
// has reported (and in demo mode). A value the device already reported is never overwritten.

class OscRegistry;

void seedAnalogFormatDefaults(OscRegistry &registry);
