/* The one number conversion of every box: a field's text read as the C
   library's atof and atol read it in the "C" locale, and nothing more.

   A number is: leading blanks (the "C" locale's white space: space, \t, \n,
   \v, \f, \r), an optional sign, decimal digits with an optional point (at
   least one digit on either side of it), and an optional exponent (e or E,
   an optional sign, at least one digit; an "e" without digits is not part of
   the number). The longest such prefix is read; without one the value is 0.
   Words such as nan and inf, hexadecimal forms and a locale's decimal comma
   are not numbers here, whatever the host's C library would make of them. */
#pragma once

// The value of the number the text begins with, correctly rounded to double
// as strtod rounds it: beyond the double range it is HUGE_VAL with the
// number's sign, below it 0 with the number's sign ("-0" gives -0.0, which
// compares equal to 0).
double TextToDouble(const char* text);

// The same value rounded once more, to the float that a float slot stores.
// Beyond the float range it is an infinity with the number's sign, so that a
// range check refuses it.
float TextToFloat(const char* text);

// atol: leading blanks, an optional sign, decimal digits up to the first
// other character ("10.9" is 10, "047" is 47, "4 7" is 4); 0 without digits.
// Beyond the range of long the value clamps to LONG_MAX or LONG_MIN, as
// strtol does.
long TextToLong(const char* text);
