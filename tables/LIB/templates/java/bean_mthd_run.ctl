        if (refused != null) {
            out.put("Environment.ReturnCode", "2");
            out.put("Environment.Message", refused);
            return out;
        }
        try {
            fnc.RyRun();
        } catch (RuntimeException e) {
            out.put("Environment.ReturnCode", "3");
            out.put("Environment.Message", String.valueOf(e.getMessage()));
            return out;
        }
