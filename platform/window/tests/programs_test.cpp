int programs_placeholder;
