// Source attributions that several ion docstrings share word for word.
#pragma once

// The oxygen data of both stages: cooling efficiencies, O I collision strengths, terms,
// cross sections and the solar abundance.
#define VEMORA_OXYGEN_SOURCES                      \
  "Gnat & Ferland (2012),\n"                       \
  "Barklem (2007),\n"                              \
  "NIST ASD (Kramida et al.),\n"                   \
  "the Opacity Project (TOPbase, Cunto et al. 1993)\n" \
  "and Lodders et al. (2009)"

// One database and its web address, over two lines.
#define VEMORA_NIST_ASD "NIST ASD (Kramida et al.)\n(https://physics.nist.gov/asd)"
