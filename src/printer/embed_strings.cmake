# Writes OUT, a header that holds the strings file IN as the constant NAME, so that the printer
# application carries its texts with it.
file(READ "${IN}" text)
file(WRITE "${OUT}.new"
     "// Made by embed_strings.cmake from ${IN}; not to be edited.\n#pragma once\n\n"
     "namespace kelvora {\ninline constexpr char ${NAME}[] = R\"KELVORA(${text})KELVORA\";\n}\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
