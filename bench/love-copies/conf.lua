-- N copies of the LÖVE peer's screen (see main.lua): the peer's own window settings.
dofile(love.arg.parseGameArguments(arg)[1] .. "/conf.lua")
